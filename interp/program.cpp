#include "program.h"

#include "events.h"
#include "expr.h"
#include "lexer.h"
#include "state.h"
#include "statements.h"
#include "trace.h"

namespace interp::inline INTERP_BUILD {
namespace {

[[noreturn]] void syntakticka_chyba(const char* slovo, const char* ocekavano) {
  common::out::print(slovo, " chyba: na radku ", g.aktRadek, " blizko '", g.aktToken, "', ",
                     ocekavano, ".\n");
  if constexpr (kEvents) udalosti::zprava("syntax");
  common::end_run(1);
}

}  // namespace

// program -> block
void S() {
  const Navrat navrat;
  trace("Jsem v S()\n");
  vstup("S");
  if (!je("begin"_t)) syntakticka_chyba("Syntaktickak", "ocekavano '{'");
  B();
  // A complete program ends in the lexer, at the end of the input after its last "end";
  // any token still current here is one too many.
  syntakticka_chyba("Syntaktickal", "ocekavan konec souboru");
}

// block -> "begin" C "end"
void B() {
  const Navrat navrat;
  trace("Jsem v B()\n");
  vstup("B");
  if (!je("begin"_t)) syntakticka_chyba("Syntakticka", "ocekavano '{'");
  const common::Level level = uroven();
  DalsiToken();
  C();
  if (je("end"_t)) {
    DalsiToken();
    trace("B skoncilo token je ", g.aktToken, ".\n");
    if constexpr (kEvents) udalosti::konec_bloku();
  }
}

// C -> P ";" C | P | empty. The list is walked as a loop, so a block of any length runs in
// constant stack; the trace still reports one return per ";" crossed, after the last
// statement, as the unwinding of nested lists would.
void C() {
  const Navrat navrat;
  long prekroceno = 0;
  for (;;) {
    trace("Jsem v C() - ", g.aktToken, "\n");
    vstup("C");
    if (je("end"_t)) break;
    if (!je(";"_t) && g.typTokenu != kPromenna && g.typTokenu != kSlovo) break;
    P();
    if (!je(";"_t)) break;
    DalsiToken();
    ++prekroceno;
  }
  // Each line is the return of one nested list to the list that called it.
  if constexpr (kTrace)
    for (; prekroceno > 0; --prekroceno) {
      common::out::put("C skoncilo, jdu do B.\n");
      if constexpr (kEvents) udalosti::odchod(udalosti::otevreno() - 1);
    }
}

void P() {
  const Navrat navrat;
  trace("Jsem v P()\n");
  vstup("P");
  const Statement statement;
  switch (g.idTokenu) {
    case ";"_t:
    case "endif"_t:
    case "else"_t: trace("jdu zpet\n"); return;
    case "while"_t: trace("jdu do p2\n"); return P2();
    case "if"_t: trace("jdu do p3\n"); return P3();
    case "return"_t: trace("jdu do n\n"); return N();
    case "read"_t: return I();
    case "write"_t: return J();
    case "procedura"_t: trace("jdu do d\n"); return D();
    default: break;
  }
  if (g.typTokenu == kPromenna) {
    trace("jdu do p1\n");
    P1();
  } else if (g.typTokenu == kSlovo) {
    trace("jdu do v\n");
    V();
  }
}

}  // namespace interp::inline INTERP_BUILD
