#include "expr.h"

#include "events.h"
#include "lexer.h"
#include "state.h"
#include "trace.h"

namespace interp::inline INTERP_BUILD {
namespace {

bool jeden_z(Mnozina m) { return V(g.idTokenu, m); }

bool zacatek_operandu() {
  return je("("_t) || g.typTokenu == kCislo || g.typTokenu == kPromenna ||
         g.typTokenu == kRetezec || g.typTokenu == kSlovo;
}

bool zacatek_vyrazu() { return zacatek_operandu() || je("!"_t); }

constexpr Mnozina kPorovnani = texty({"<"_t, ">"_t, "<="_t, ">="_t, "!="_t, "=="_t});
bool porovnani() { return jeden_z(kPorovnani); }

// The tokens after which each level takes its empty alternative.
constexpr Mnozina kKonecL = texty({";"_t, ")"_t, "do"_t, "then"_t, ","_t});
constexpr Mnozina kKonecX1 = kKonecL | texty({"&"_t, "|"_t});
constexpr Mnozina kKonecU = kKonecX1 | kPorovnani;
constexpr Mnozina kKonecX = kKonecU | texty({"+"_t, "-"_t});
constexpr Mnozina kKonecY = kKonecX | texty({"*"_t, "/"_t});
bool konec_l() { return jeden_z(kKonecL); }
bool konec_x1() { return jeden_z(kKonecX1); }
bool konec_u() { return jeden_z(kKonecU); }
bool konec_x() { return jeden_z(kKonecX); }
bool konec_y() { return jeden_z(kKonecY); }

}  // namespace

// L -> A_ L_
int L() {
  const Navrat navrat;
  trace("Jsem v L()\n");
  vstup("L");
  if (!zacatek_vyrazu()) return 0;
  // The builds with events walk every level: they tell each routine entered.
  if constexpr (!kTrace && !kEvents) {
    // On the way down from A_ to F every level only tests that an operand starts here,
    // and on the way back each calls its tail, which ends at once on a token that ends the
    // whole expression; without trace lines to print, an operand can go straight to F and
    // the tails follow in the same order when needed.
    if (zacatek_operandu()) {
      F();
      if (konec_l()) return 1;  // where every tail takes its empty alternative
      Y();
      X();
      U();
      X1();
      L_();
      return 1;
    }
  }
  A_();
  L_();
  return 1;
}

// L_ -> L1 L_ | empty; the repetition is a loop so a long chain cannot exhaust the stack.
int L_() {
  const Navrat navrat;
  for (bool dal = false;; dal = true) {
    trace("Jsem v L_()\n");
    vstup("L_");
    if (konec_l()) return 1;
    if (!je("&"_t) && !je("|"_t)) return dal ? 1 : 0;
    L1();
  }
}

// L1 -> ("&" | "|") A_
int L1() {
  const Navrat navrat;
  trace("Jsem v L1()\n");
  vstup("L1");
  if (!je("&"_t) && !je("|"_t)) return 0;
  DalsiToken();
  A_();
  return 1;
}

// A_ -> B_ | "!" B_
int A_() {
  const Navrat navrat;
  trace("Jsem v A_()\n");
  vstup("A_");
  if (zacatek_operandu()) {
    B_();
    return 1;
  }
  if (!je("!"_t)) return 0;
  DalsiToken();
  B_();
  return 1;
}

// B_ -> A X1
int B_() {
  const Navrat navrat;
  trace("Jsem v B_()\n");
  vstup("B_");
  if (!zacatek_operandu()) return 0;
  A();
  X1();
  return 1;
}

// X1 -> O A | empty
int X1() {
  const Navrat navrat;
  trace("Jsem v X1(), token: ", g.aktToken, "\n");
  vstup("X1");
  if (konec_x1()) return 1;
  if (!porovnani()) return 0;
  O();
  A();
  return 1;
}

// O -> "<" | ">" | "<=" | ">=" | "!=" | "=="
int O() {
  const Navrat navrat;
  trace("Jsem v O()\n");
  vstup("O");
  if (!porovnani()) return 0;
  DalsiToken();
  return 1;
}

// A -> T U
int A() {
  const Navrat navrat;
  trace("Jsem v A()\n");
  vstup("A");
  if (!zacatek_operandu()) return 0;
  T();
  U();
  return 1;
}

// U -> A1 U | empty
int U() {
  const Navrat navrat;
  for (bool dal = false;; dal = true) {
    trace("Jsem v U()\n");
    vstup("U");
    if (je("+"_t) || je("-"_t)) {
      A1();
      continue;
    }
    if (dal || konec_u()) return 1;
    return 0;
  }
}

// A1 -> ("+" | "-") T
int A1() {
  const Navrat navrat;
  trace("Jsem v A1()\n");
  vstup("A1");
  if (!je("+"_t) && !je("-"_t)) return 0;
  DalsiToken();
  T();
  return 1;
}

// T -> R X
int T() {
  const Navrat navrat;
  trace("Jsem v T()\n");
  vstup("T");
  if (!zacatek_operandu()) return 0;
  R();
  X();
  return 1;
}

// X -> T1 X | empty
int X() {
  const Navrat navrat;
  for (bool dal = false;; dal = true) {
    trace("Jsem v X()\n");
    vstup("X");
    if (konec_x()) return 1;
    if (je("*"_t) || je("/"_t)) {
      T1();
      continue;
    }
    return dal ? 1 : 0;
  }
}

// T1 -> ("*" | "/") R
int T1() {
  const Navrat navrat;
  trace("Jsem v T1()\n");
  vstup("T1");
  if (!je("*"_t) && !je("/"_t)) return 0;
  DalsiToken();
  R();
  return 1;
}

// R -> F Y
int R() {
  const Navrat navrat;
  trace("Jsem v R()\n");
  vstup("R");
  if (!zacatek_operandu()) return 0;
  F();
  Y();
  return 1;
}

// Y -> "." F Y | empty
int Y() {
  const Navrat navrat;
  for (bool dal = false;; dal = true) {
    trace("Jsem v Y()\n");
    vstup("Y");
    if (konec_y()) return 1;
    if (je("."_t)) {
      DalsiToken();
      F();
      continue;
    }
    return dal ? 1 : 0;
  }
}

// F -> "(" L ")" | number | variable | string | V
int F() {
  const Navrat navrat;
  trace("Jsem v F()\n");
  vstup("F");
  if (je("("_t)) {
    const common::Level level = uroven();
    DalsiToken();
    L();
    if (je(")"_t)) {
      DalsiToken();
      return 1;
    }
  }
  if (g.typTokenu == kCislo || g.typTokenu == kPromenna || g.typTokenu == kRetezec) {
    DalsiToken();
    return 1;
  }
  if (g.typTokenu == kSlovo) {
    V();
    return 1;
  }
  return 0;
}

// V -> word "(" W ")"
int V() {
  const Navrat navrat;
  trace("Jsem v V()\n");
  vstup("V");
  if (g.typTokenu != kSlovo) return 0;
  DalsiToken();
  if (!je("("_t)) return 0;
  const common::Level level = uroven();
  DalsiToken();
  W();
  if (!je(")"_t)) return 0;
  DalsiToken();
  return 1;
}

// W -> S_ | empty
int W() {
  const Navrat navrat;
  trace("Jsem v W()\n");
  vstup("W");
  if (zacatek_vyrazu()) {
    S_();
    return 1;
  }
  return je(")"_t) ? 1 : 0;
}

// S_ -> L S1 and S1 -> "," S_ | empty, the argument list walked as a loop.
int S_() {
  const Navrat navrat;
  trace("Jsem v S_()\n");
  vstup("S_");
  if (!zacatek_vyrazu()) return 0;
  for (;;) {
    L();
    trace("Jsem v S1()\n");
    vstup("S1");
    if (!je(","_t)) return 1;
    DalsiToken();
    trace("Jsem v S_()\n");
    vstup("S_");
    if (!zacatek_vyrazu()) return 1;
  }
}

}  // namespace interp::inline INTERP_BUILD
