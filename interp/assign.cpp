#include "eval.h"
#include "events.h"
#include "expr.h"
#include "lexer.h"
#include "postfix.h"
#include "state.h"
#include "statements.h"
#include "store.h"
#include "trace.h"

namespace interp::inline INTERP_BUILD {
namespace {

void vyprazdni(Seznam& s) {
  while (JePrazdny(s) != 1) OdeberPrvek(s, 'z');
}

}  // namespace

// assignment -> $var "=" L
void P1() {
  const Navrat navrat;
  trace("Jsem v P1()\n");
  vstup("P1");
  if (g.typTokenu != kPromenna) return;
  vyprazdni(g.kolej);
  vyprazdni(g.vysledek);
  trace("promena je ", g.aktToken, " QQQQQQQQQQQQQ");
  if constexpr (kEvents) udalosti::prirazeni(g.aktToken);
  char promennapom[kText];
  kopiruj_text(promennapom, g.aktToken);
  DalsiToken();
  if (!je("="_t)) return;
  DalsiToken();

  // The expression's first token is already current, so it is recorded here; the lexer
  // records every later one.
  g.zapisVyrazu = 1;
  VlozPrvek(g.tokenyVyrazu, g.aktToken, "", g.typTokenu, -1, 'z');
  if (L() == 0) {
    trace("Nepriradil\n");
    if constexpr (kEvents) udalosti::vyraz(false);
    g.zapisVyrazu = 0;
    vyprazdni(g.tokenyVyrazu);
    return;
  }
  trace("Proslo prirazeni\n");
  if constexpr (kEvents) udalosti::vyraz(true);
  g.zapisVyrazu = 0;

  VypisPozpatku(g.tokenyVyrazu);
  if constexpr (kEvents) udalosti::zaznam("expression", g.tokenyVyrazu);
  // The builds with events take the whole way too: they tell each step of it.
  if constexpr (!kTrace && !kEvents) {
    // Most assignments give a variable one number, text or variable: what the postfix list
    // and the evaluation stack would pass on is that operand's text or the variable's
    // value. The trace build shows both lists, so it takes the whole way.
    if (const Prvek* operand = jediny_operand()) {
      OdeberPrvek(g.tokenyVyrazu, 'z');  // the end; the store may reuse its node
      const char* hodnota = operand->nazev;
      if (operand->typ == kPromenna) {
        POZNEJ_HODNOTU(operand->nazev, g.zanoreni);
        hodnota = g.poznanaHodnota;
      }
      ULOZ_PROMENNOU(g.OBSAH_PROM, promennapom, hodnota, g.zanoreni);
      OdeberPrvek(g.tokenyVyrazu, 'z');
      return;
    }
  }
  PrevedNaPostfix();
  const char* hodnotaprom = VypoctiPostfix(g.vysledek);
  trace("Vysledek postfixu je: ", hodnotaprom, "\n");
  if constexpr (kEvents) udalosti::hodnota_prirazeni(hodnotaprom);
  ULOZ_PROMENNOU(g.OBSAH_PROM, promennapom, hodnotaprom, g.zanoreni);
  if constexpr (kTrace) {
    common::out::put("pisu promenny \n");
    VypisPozpatku(g.OBSAH_PROM);
    common::out::put("dopsal jsem promenny \n");
    if constexpr (kEvents) udalosti::vypis_po_prirazeni();
  }
}

}  // namespace interp::inline INTERP_BUILD
