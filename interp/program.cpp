#include "program.hpp"

#include "expr.hpp"
#include "lexer.hpp"
#include "state.hpp"
#include "statements.hpp"
#include "trace.hpp"

namespace interp {
namespace {

[[noreturn]] void SyntaktickaChyba(const char* slovo, const char* ocekavano) {
  common::out::print(slovo, " chyba: na radku ", g.aktRadek, " blizko '", g.aktToken, "', ",
                     ocekavano, ".\n");
  common::end_run(1);
}

}  // namespace

// program -> block
void S() {
  trace("Jsem v S()\n");
  if (!Je("begin"_t)) SyntaktickaChyba("Syntaktickak", "ocekavano '{'");
  B();
  // A complete program ends in the lexer, at the end of the input after its last "end";
  // any token still current here is one too many.
  SyntaktickaChyba("Syntaktickal", "ocekavan konec souboru");
}

// block -> "begin" C "end"
void B() {
  trace("Jsem v B()\n");
  if (!Je("begin"_t)) SyntaktickaChyba("Syntakticka", "ocekavano '{'");
  Vnoreni uroven;
  DalsiToken();
  C();
  if (Je("end"_t)) {
    DalsiToken();
    trace("B skoncilo token je ", g.aktToken, ".\n");
  }
}

// C -> P ";" C | P | empty. The list is walked as a loop, so a block of any length runs in
// constant stack; the trace still reports one return per ";" crossed, after the last
// statement, as the unwinding of nested lists would.
void C() {
  long prekroceno = 0;
  for (;;) {
    trace("Jsem v C() - ", g.aktToken, "\n");
    if (Je("end"_t)) break;
    if (!Je(";"_t) && g.typTokenu != kPromenna && g.typTokenu != kSlovo) break;
    P();
    if (!Je(";"_t)) break;
    DalsiToken();
    ++prekroceno;
  }
  if constexpr (kTrace)
    for (; prekroceno > 0; --prekroceno) common::out::put("C skoncilo, jdu do B.\n");
}

void P() {
  trace("Jsem v P()\n");
  if (Je(";"_t) || Je("endif"_t) || Je("else"_t)) {
    trace("jdu zpet\n");
  } else if (Je("while"_t)) {
    trace("jdu do p2\n");
    P2();
  } else if (Je("if"_t)) {
    trace("jdu do p3\n");
    P3();
  } else if (Je("return"_t)) {
    trace("jdu do n\n");
    N();
  } else if (Je("read"_t)) {
    I();
  } else if (Je("write"_t)) {
    J();
  } else if (Je("procedura"_t)) {
    trace("jdu do d\n");
    D();
  } else if (g.typTokenu == kPromenna) {
    trace("jdu do p1\n");
    P1();
  } else if (g.typTokenu == kSlovo) {
    trace("jdu do v\n");
    V();
  }
}

}  // namespace interp
