#include "expr.hpp"
#include "lexer.hpp"
#include "program.hpp"
#include "state.hpp"
#include "statements.hpp"
#include "trace.hpp"

namespace interp {

// definition -> "procedura" "identifikator" "(" D1 ")" B
// Nothing is kept of a procedure: its body runs here, once, and calls run nothing.
void D() {
  trace("Jsem v D()\n");
  if (!Je("procedura"_t)) return;
  DalsiToken();
  if (!Je("identifikator"_t)) return;
  DalsiToken();
  if (!Je("("_t)) return;
  DalsiToken();
  D1();
  if (!Je(")"_t)) return;
  DalsiToken();
  B();
}

// D1 -> D2 | empty
void D1() {
  trace("Jsem v D1()\n");
  if (Je(")"_t)) return;
  if (g.typTokenu == kPromenna) D2();
}

// D2 -> $var D3, and D3 -> "," D2 | empty, walked as a loop.
void D2() {
  for (;;) {
    trace("Jsem v D2()\n");
    if (g.typTokenu != kPromenna) return;
    DalsiToken();
    trace("Jsem v D3()\n");
    if (!Je(","_t)) return;
    DalsiToken();
  }
}

// return -> "return" L; recognised, no effect.
void N() {
  trace("Jsem v N()\n");
  if (!Je("return"_t)) return;
  DalsiToken();
  L();
}

}  // namespace interp
