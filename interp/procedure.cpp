#include "events.h"
#include "expr.h"
#include "lexer.h"
#include "program.h"
#include "state.h"
#include "statements.h"
#include "trace.h"

namespace interp::inline INTERP_BUILD {

// definition -> "procedura" "identifikator" "(" D1 ")" B
// Nothing is kept of a procedure: its body runs here, once, and calls run nothing.
void D() {
  const Navrat navrat;
  trace("Jsem v D()\n");
  vstup("D");
  if (!je("procedura"_t)) return;
  DalsiToken();
  if (!je("identifikator"_t)) return;
  DalsiToken();
  if (!je("("_t)) return;
  DalsiToken();
  D1();
  if (!je(")"_t)) return;
  DalsiToken();
  B();
}

// D1 -> D2 | empty
void D1() {
  const Navrat navrat;
  trace("Jsem v D1()\n");
  vstup("D1");
  if (je(")"_t)) return;
  if (g.typTokenu == kPromenna) D2();
}

// D2 -> $var D3, and D3 -> "," D2 | empty, walked as a loop.
void D2() {
  const Navrat navrat;
  for (;;) {
    trace("Jsem v D2()\n");
    vstup("D2");
    if (g.typTokenu != kPromenna) return;
    DalsiToken();
    trace("Jsem v D3()\n");
    vstup("D3");
    if (!je(","_t)) return;
    DalsiToken();
  }
}

// return -> "return" L; recognised, no effect.
void N() {
  const Navrat navrat;
  trace("Jsem v N()\n");
  vstup("N");
  if (!je("return"_t)) return;
  DalsiToken();
  L();
}

}  // namespace interp::inline INTERP_BUILD
