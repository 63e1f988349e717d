#include <cctype>
#include <cstdio>

#include "events.h"
#include "lexer.h"
#include "state.h"
#include "statements.h"
#include "store.h"
#include "trace.h"

namespace interp::inline INTERP_BUILD {
namespace {

// One white-space-delimited word from standard input, at most kMaxLen characters; the
// rest of a longer word is left for the next read. At the end of the input: "".
void cti_slovo(char (&slovo)[kText]) {
  common::Source& vstup = g.standardniVstup;
  int c = vstup.get();
  while (c >= 0 && std::isspace(c)) c = vstup.get();
  int n = 0;
  while (c >= 0 && !std::isspace(c)) {
    slovo[n++] = static_cast<char>(c);
    if (n == kMaxLen) break;
    c = vstup.get();
  }
  if (n < kMaxLen && c >= 0) vstup.unget();
  slovo[n] = '\0';
}

// Consumes klicoveSlovo and "(": true when the variable is then current.
bool zacatek_prikazu(Tok klicoveSlovo) {
  if (!je(klicoveSlovo)) return false;
  DalsiToken();
  if (!je("("_t)) return false;
  DalsiToken();
  return g.typTokenu == kPromenna;
}

// Consumes the variable and the ")" after it, if there is one.
void konec_prikazu() {
  DalsiToken();
  if (je(")"_t)) DalsiToken();
}

}  // namespace

// read -> "read" "(" $var ")"
void I() {
  const Navrat navrat;
  trace("Jsem v I()\n");
  vstup("I");
  if (!zacatek_prikazu("read"_t)) return;
  trace("\nquondel cte");
  if constexpr (kEvents) udalosti::cteni_zacatek();
  char pomm[kText];
  cti_slovo(pomm);
  ULOZ_PROMENNOU(g.OBSAH_PROM, g.aktToken, pomm, 1);
  if constexpr (kEvents) udalosti::cteni(g.aktToken, pomm);
  konec_prikazu();
}

// write -> "write" "(" $var ")"
void J() {
  const Navrat navrat;
  trace("Jsem v J()\n");
  vstup("J");
  if (!zacatek_prikazu("write"_t)) return;
  POZNEJ_HODNOTU(g.aktToken, 1);
  trace("\nquondel pise obsah:", g.poznanaHodnota);
  if constexpr (kEvents) udalosti::zapis(g.aktToken, g.poznanaHodnota);
  konec_prikazu();
}

}  // namespace interp::inline INTERP_BUILD
