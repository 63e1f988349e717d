#include "postfix.h"

#include <cstring>

#include "common/known_texts.h"
#include "common/text.h"
#include "events.h"
#include "state.h"
#include "trace.h"

namespace interp::inline INTERP_BUILD {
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
constexpr common::KnownTexts<15> kRidici{std::array<std::string_view, 15>{
    "(", ")", "+", "-", "*", "/", ">", "<", ">=", "<=", "==", "!=", "!", "&", "|"}};

bool ridici(const char* text) { return kRidici.contains(text); }

void vyhan() {
  VlozPrvek(g.vysledek, g.kolej.prvni->nazev, "", g.kolej.prvni->typ, -1, 'z');
  if constexpr (kEvents) udalosti::presun(g.kolej.prvni->nazev);
}

void parkuj(const Prvek& t) { VlozPrvek(g.kolej, t.nazev, "", t.typ, -1, 'z'); }

// One token of the input, in the order in which the tokens were read.
void Preved(const Prvek& t) {
  trace("Aktualni pom-data:", t.nazev, "| \n");
  if (!ridici(t.nazev)) {
    trace("Vkladam cislo\n");
    if constexpr (kEvents) udalosti::pripad("operand", "");
    VlozPrvek(g.vysledek, t.nazev, "", t.typ, -1, 'z');
    return;
  }
  if (JePrazdny(g.kolej) == 1) {
    trace("Prazdna kolej,vkladam operator\n");
    if constexpr (kEvents) udalosti::pripad("empty", "");
    parkuj(t);
    return;
  }
  const char* vrchol = CtiPrvek(g.kolej, 'z');
  trace("V koleji neco je - ", vrchol, "\n");
  if (common::same(vrchol, "(")) {
    if constexpr (kEvents)
      udalosti::pripad(common::same(t.nazev, ")") ? "pair" : "after-open", vrchol);
    if (common::same(t.nazev, ")"))
      OdeberPrvek(g.kolej, 'z');
    else
      parkuj(t);
  } else if (common::same(t.nazev, "(")) {
    trace("Vkladam otZavorkuDoSeznamu\n");
    if constexpr (kEvents) udalosti::pripad("open", vrchol);
    parkuj(t);
  } else if (common::same(t.nazev, ")")) {
    if constexpr (kEvents) udalosti::pripad("close", vrchol);
    VyhanDoZavorky();
    OdeberPrvek(g.kolej, 'z');
  } else if (ZavorkaVKoleji(g.kolej) == 1) {
    // Inside a parenthesis that waits above other operators, operators queue up
    // without comparison and leave in reverse order at its ")".
    if constexpr (kEvents) udalosti::pripad("inside", vrchol);
    parkuj(t);
  } else if (PrioritaOperatoru(t.nazev) > PrioritaOperatoru(vrchol)) {
    trace("pom data ", t.nazev, ", priorita je vetsi nebo jsme zarazeni\n");
    if constexpr (kEvents) udalosti::pripad("higher", vrchol);
    parkuj(t);
  } else {
    trace("pom data ", t.nazev, ", priorita je mensi rovna\n");
    if constexpr (kEvents) udalosti::pripad("lower", vrchol);
    VyhanPodlePriority(PrioritaOperatoru(t.nazev));
    parkuj(t);
  }
}

}  // namespace

int PrioritaOperatoru(const char* op) {
  for (const Priorita& r : kPriority)
    if (common::same(op, r.op)) return r.p;
  return -3;  // never asked for: only the table's operators meet a comparison
}

int ZavorkaVKoleji(const Seznam& s) {
  for (const Prvek* p = s.prvni; p != nullptr && p->dalsi != nullptr; p = p->dalsi)
    if (common::same(p->nazev, "(")) return 1;
  return 0;
}

void VyhanDoZavorky() {
  while (JePrazdny(g.kolej) != 1 && !common::same(CtiPrvek(g.kolej, 'z'), "(")) {
    vyhan();
    trace("vyhanim ", CtiPrvek(g.kolej, 'z'), "  ");
    OdeberPrvek(g.kolej, 'z');
  }
}

void VyhanPodlePriority(int p) {
  for (;;) {
    trace(CtiPrvek(g.kolej, 'z'), "\n");
    if (JePrazdny(g.kolej) == 1) return;
    const char* vrchol = CtiPrvek(g.kolej, 'z');
    if (common::same(vrchol, "(")) return;
    if (p > PrioritaOperatoru(vrchol)) return;
    trace("jsem v podmince\n");
    vyhan();
    OdeberPrvek(g.kolej, 'z');
  }
}

const Prvek* jediny_operand() {
  const Seznam& t = g.tokenyVyrazu;
  if (t.prvni == nullptr || t.prvni->dalsi != t.posledni) return nullptr;  // not two tokens
  if (!common::same(t.prvni->nazev, ";") && !common::same(t.prvni->nazev, "end")) return nullptr;
  return ridici(t.posledni->nazev) ? nullptr : t.posledni;
}

void PrevedNaPostfix() {
  trace("\n\n\n");
  if constexpr (kEvents) udalosti::prevod_zacatek();
  Seznam* vstup = &g.tokenyPodminky;
  if (g.prevodPodminky != 1) {
    vstup = &g.tokenyVyrazu;
    const char* posledni = CtiPrvek(*vstup, 'z');
    if (common::same(posledni, ";") || common::same(posledni, "end")) OdeberPrvek(*vstup, 'z');
  }

  // From the back to the front: the order in which the tokens were read. The tokens of
  // an assignment are not needed after the conversion, so each node goes back to the pool
  // once read and the postfix list reuses it: a long expression is held once, not twice.
  if (vstup == &g.tokenyVyrazu) {
    while (JePrazdny(*vstup) != 1) {
      Preved(*vstup->posledni);
      if constexpr (kEvents) udalosti::prevod(*vstup->posledni);
      OdeberPrvek(*vstup, 'k');
    }
  } else {
    for (const Prvek* t = vstup->posledni; t != nullptr; t = t->predchozi) {
      Preved(*t);
      if constexpr (kEvents) udalosti::prevod(*t);
    }
  }

  while (JePrazdny(g.kolej) != 1) {
    vyhan();
    OdeberPrvek(g.kolej, 'z');
  }
  while (JePrazdny(g.tokenyVyrazu) != 1) OdeberPrvek(g.tokenyVyrazu, 'k');

  if constexpr (kTrace) {
    common::out::put("\n>vysledek>>");
    VypisPozpatku(g.vysledek);
    common::out::put("\n>kolej>>");
    VypisSeznam(g.kolej);
  }
  if constexpr (kEvents) udalosti::prevod_hotov();
}

}  // namespace interp::inline INTERP_BUILD
