#include "postfix.hpp"

#include <cstring>

#include "state.hpp"
#include "trace.hpp"

namespace interp {
namespace {

struct Priorita {
  const char* op;
  int p;
};
// A higher number binds more tightly.
constexpr Priorita kPriority[] = {
    {"*", 2},  {"/", 2},  {"+", 1},  {"-", 1},  {"<", 0},  {">", 0},  {"<=", 0},
    {">=", 0}, {"==", 0}, {"!=", 0}, {"!", -1}, {"&", -2}, {"|", -2},
};
// Texts that take part in the conversion as operators or parentheses; any other token
// is an operand.
constexpr const char* kRidici[] = {"(",  ")",  "+",  "-",  "*", "/", ">", "<",
                                   ">=", "<=", "==", "!=", "!", "&", "|"};

bool Ridici(const char* text) {
  for (const char* r : kRidici)
    if (std::strcmp(text, r) == 0) return true;
  return false;
}

bool Stejne(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

void Vyhan() { VlozPrvek(g.vysledek, g.kolej.prvni->nazev, "", g.kolej.prvni->typ, -1, 'z'); }

void Parkuj(const Prvek& t) { VlozPrvek(g.kolej, t.nazev, "", t.typ, -1, 'z'); }

// One token of the input, in the order in which the tokens were read.
void Preved(const Prvek& t) {
  trace("Aktualni pom-data:", t.nazev, "| \n");
  if (!Ridici(t.nazev)) {
    trace("Vkladam cislo\n");
    VlozPrvek(g.vysledek, t.nazev, "", t.typ, -1, 'z');
    return;
  }
  if (JePrazdny(g.kolej) == 1) {
    trace("Prazdna kolej,vkladam operator\n");
    Parkuj(t);
    return;
  }
  const char* vrchol = CtiPrvek(g.kolej, 'z');
  trace("V koleji neco je - ", vrchol, "\n");
  if (Stejne(vrchol, "(")) {
    if (Stejne(t.nazev, ")"))
      OdeberPrvek(g.kolej, 'z');
    else
      Parkuj(t);
  } else if (Stejne(t.nazev, "(")) {
    trace("Vkladam otZavorkuDoSeznamu\n");
    Parkuj(t);
  } else if (Stejne(t.nazev, ")")) {
    VyhanDoZavorky();
    OdeberPrvek(g.kolej, 'z');
  } else if (ZavorkaVKoleji(g.kolej) == 1) {
    // Inside a parenthesis that waits above other operators, operators queue up
    // without comparison and leave in reverse order at its ")".
    Parkuj(t);
  } else if (PrioritaOperatoru(t.nazev) > PrioritaOperatoru(vrchol)) {
    trace("pom data ", t.nazev, ", priorita je vetsi nebo jsme zarazeni\n");
    Parkuj(t);
  } else {
    trace("pom data ", t.nazev, ", priorita je mensi rovna\n");
    VyhanPodlePriority(PrioritaOperatoru(t.nazev));
    Parkuj(t);
  }
}

}  // namespace

int PrioritaOperatoru(const char* op) {
  for (const Priorita& r : kPriority)
    if (Stejne(op, r.op)) return r.p;
  return -3;  // never asked for: only the table's operators meet a comparison
}

int ZavorkaVKoleji(const Seznam& s) {
  for (const Prvek* p = s.prvni; p != nullptr && p->dalsi != nullptr; p = p->dalsi)
    if (Stejne(p->nazev, "(")) return 1;
  return 0;
}

void VyhanDoZavorky() {
  while (JePrazdny(g.kolej) != 1 && !Stejne(CtiPrvek(g.kolej, 'z'), "(")) {
    Vyhan();
    trace("vyhanim ", CtiPrvek(g.kolej, 'z'), "  ");
    OdeberPrvek(g.kolej, 'z');
  }
}

void VyhanPodlePriority(int p) {
  for (;;) {
    trace(CtiPrvek(g.kolej, 'z'), "\n");
    if (JePrazdny(g.kolej) == 1) return;
    const char* vrchol = CtiPrvek(g.kolej, 'z');
    if (Stejne(vrchol, "(")) return;
    if (p > PrioritaOperatoru(vrchol)) return;
    trace("jsem v podmince\n");
    Vyhan();
    OdeberPrvek(g.kolej, 'z');
  }
}

void PrevedNaPostfix() {
  trace("\n\n\n");
  Seznam* vstup = &g.tokenyPodminky;
  if (g.prevodPodminky != 1) {
    vstup = &g.tokenyVyrazu;
    const char* posledni = CtiPrvek(*vstup, 'z');
    if (Stejne(posledni, ";") || Stejne(posledni, "end")) OdeberPrvek(*vstup, 'z');
  }

  // From the back to the front: the order in which the tokens were read. The tokens of
  // an assignment are not needed after the conversion, so each node goes back to the pool
  // once read and the postfix list reuses it: a long expression is held once, not twice.
  if (vstup == &g.tokenyVyrazu) {
    while (JePrazdny(*vstup) != 1) {
      Preved(*vstup->posledni);
      OdeberPrvek(*vstup, 'k');
    }
  } else {
    for (const Prvek* t = vstup->posledni; t != nullptr; t = t->predchozi) Preved(*t);
  }

  while (JePrazdny(g.kolej) != 1) {
    Vyhan();
    OdeberPrvek(g.kolej, 'z');
  }
  while (JePrazdny(g.tokenyVyrazu) != 1) OdeberPrvek(g.tokenyVyrazu, 'k');

  if constexpr (kTrace) {
    vystup::put("\n>vysledek>>");
    VypisPozpatku(g.vysledek);
    vystup::put("\n>kolej>>");
    VypisSeznam(g.kolej);
  }
}

}  // namespace interp
