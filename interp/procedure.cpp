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
  trace("Jsem v D()\n");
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
  trace("Jsem v D1()\n");
  if (je(")"_t)) return;
  if (g.typTokenu == kPromenna) D2();
}

// D2 -> $var D3, and D3 -> "," D2 | empty, walked as a loop.
void D2() {
  for (;;) {
    trace("Jsem v D2()\n");
    if (g.typTokenu != kPromenna) return;
    DalsiToken();
    trace("Jsem v D3()\n");
    if (!je(","_t)) return;
    DalsiToken();
  }
}

// return -> "return" L; recognised, no effect.
void N() {
  trace("Jsem v N()\n");
  if (!je("return"_t)) return;
  DalsiToken();
  L();
}

}  // namespace interp::inline INTERP_BUILD
