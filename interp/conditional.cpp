#include <cstdlib>

#include "eval.h"
#include "events.h"
#include "expr.h"
#include "lexer.h"
#include "postfix.h"
#include "program.h"
#include "state.h"
#include "statements.h"
#include "trace.h"

namespace interp::inline INTERP_BUILD {
namespace {

// Reads tokens without executing them up to the "end" that brings the block depth back to
// zanoreniBloku, and then the token after that "end".
void preskoc_blok(int zanoreniBloku, const char* cast) {
  [[maybe_unused]] long long od = 0;
  if constexpr (kEvents) od = udalosti::konec_tokenu();
  if constexpr (kEvents) udalosti::preskakuje(cast);
  for (int nalezeno = 0; nalezeno != 1;) {
    trace("Cykluju BORMI", cast, ", scope je ", g.zanoreni, ", obsah je ", g.aktToken, "\n");
    DalsiToken();
    if (je("end"_t) && g.zanoreni == zanoreniBloku) nalezeno = 1;
  }
  if constexpr (kEvents) udalosti::preskakuje(nullptr);
  DalsiToken();
  if constexpr (kEvents) udalosti::preskoceno(*cast == '\0' ? "then" : "else", od);
}

}  // namespace

// conditional -> "if" L "then" B ["else" B] "endif"
// The block not taken is read over token by token until the "end" that brings the block
// depth back to where it stood: the program text is never kept.
void P3() {
  const Navrat navrat;
  trace("Jsem v P3()\n");
  vstup("P3");
  if (!je("if"_t)) return;
  g.zapisPodminky = 1;
  DalsiToken();
  L();
  g.zapisPodminky = 0;
  OdeberPrvek(g.tokenyPodminky, 'z');  // the token that ended the condition, normally "then"

  g.prevodPodminky = 1;
  PrevedNaPostfix();
  trace("skoncil vlacek ifu\n");
  if constexpr (kEvents) udalosti::podminka_prevedena();
  char podminka[kText];
  kopiruj_text(podminka, VypoctiPostfix(g.vysledek));
  trace("VYPOCITANY IF: ", podminka, "\n\n\n");
  if constexpr (kEvents) udalosti::hodnota_podminky(podminka);
  VypisPozpatku(g.tokenyPodminky);
  if constexpr (kEvents) udalosti::zaznam("condition", g.tokenyPodminky);
  while (JePrazdny(g.tokenyPodminky) != 1) OdeberPrvek(g.tokenyPodminky, 'z');
  if constexpr (kTrace) VypisPozpatku(g.tokenyPodminky);
  g.prevodPodminky = 0;

  if (!je("then"_t)) return;
  const int zanoreniThen = g.zanoreni;
  if (std::strtoll(podminka, nullptr, 10) != 0) {
    if constexpr (kEvents) udalosti::podminka(podminka, true);
    DalsiToken();
    B();
    if (je("else"_t)) {
      const int zanoreniElse = g.zanoreni;
      preskoc_blok(zanoreniElse, " v casti else");
    }
  } else {
    trace("obsah je ", g.aktToken, ", scope je ", g.zanoreni, "\n");
    if constexpr (kEvents) udalosti::podminka(podminka, false);
    preskoc_blok(zanoreniThen, "");
    z1();
  }
  if (je("endif"_t)) {
    DalsiToken();
    trace("KONCIM P3, token je ", g.aktToken, "\n");
    if constexpr (kEvents) udalosti::konec_podminky();
  }
}

// After a then-block read over: "else" B, or nothing.
void z1() {
  const Navrat navrat;
  trace("Jsem v z1()\n");
  vstup("z1");
  if (je("endif"_t)) return;
  if (je("else"_t)) {
    DalsiToken();
    B();
  }
}

}  // namespace interp::inline INTERP_BUILD
