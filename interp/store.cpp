#include "store.hpp"

#include <cstring>

#include "lexer.hpp"
#include "state.hpp"
#include "trace.hpp"

namespace interp {

void ULOZ_PROMENNOU(Seznam& seznam, const char* nazev, const char* hodnota, int scope) {
  scope = 1;
  bool nalezeno = false;
  for (Prvek* p = seznam.prvni; p != nullptr; p = p->dalsi) {
    if (p->scope == scope && std::strcmp(p->nazev, nazev) == 0) {
      KopirujText(p->nazev, nazev);
      KopirujText(p->hodnota, hodnota);
      p->scope = scope;
      nalezeno = true;
    }
  }
  if (!nalezeno) {
    trace("nova promenna");
    VlozPrvek(seznam, nazev, hodnota, kPromenna, scope, 'z');
  }
}

void POZNEJ_HODNOTU(const char* nazev, int /*scope*/) {
  trace("Fce POZNEJ_HODNOTU - seznamm OBSAH_PROM:\n");
  VypisSeznam(g.OBSAH_PROM);
  bool nalezeno = false;
  for (const Prvek* p = g.OBSAH_PROM.prvni; p != nullptr; p = p->dalsi) {
    if (std::strcmp(p->nazev, nazev) == 0) {
      KopirujText(g.poznanaHodnota, p->hodnota);
      nalezeno = true;
    }
  }
  if (!nalezeno) {
    trace("PROMENNA NENALEZENA!!!\n");
    g.poznanaHodnota[0] = '\0';
  }
}

}  // namespace interp
