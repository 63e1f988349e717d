#include "events.h"
#include "expr.h"
#include "lexer.h"
#include "program.h"
#include "state.h"
#include "statements.h"
#include "trace.h"

namespace interp::inline INTERP_BUILD {

// loop -> "while" L "do" B "done"
// Without the program text there is no way back to the condition: it is only recognised,
// and the block runs once.
void P2() {
  const Navrat navrat;
  trace("Jsem v P2()\n");
  vstup("P2");
  if (!je("while"_t)) return;
  DalsiToken();
  L();
  if (!je("do"_t)) return;
  DalsiToken();
  B();
  if (je("done"_t)) DalsiToken();
}

}  // namespace interp::inline INTERP_BUILD
