#include "run.h"

#include "common/events.h"
#include "common/run.h"
#include "events.h"
#include "lexer.h"
#include "program.h"
#include "state.h"

namespace interp::inline INTERP_BUILD {
namespace {

int interpret(common::Input& program, common::Input& input) {
  if constexpr (kEvents) udalosti::zacatek();
  if (!common::open(program, "komando1")) common::no_such_file();
  novy_vstup(program);
  common::attach(g.standardniVstup, input);
  DalsiToken();
  S();  // every run ends inside: at the end of the input or at an error
  return 1;
}

}  // namespace

int run(common::Input program, common::Input input, common::Sink sink) {
  reset();
  if constexpr (kEvents) sink = common::events::start(sink);
  int status = common::run(sink, [&] { return interpret(program, input); });
  if constexpr (kEvents) status = udalosti::konec(status);
  common::close(program);
  g.soubor = nullptr;
  g.standardniVstup.in = nullptr;
  return status;
}

}  // namespace interp::inline INTERP_BUILD
