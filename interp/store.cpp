#include "store.hpp"

#include <cstring>

#include "lexer.hpp"
#include "state.hpp"
#include "trace.hpp"

namespace interp {
namespace {

void Vykresli(const Prvek& p, std::string& kam) {
  kam.clear();
  VykresliPrvek(p, kam);
}

}  // namespace

void ULOZ_PROMENNOU(Seznam& seznam, const char* nazev, const char* hodnota, int scope) {
  scope = 1;
  bool nalezeno = false;
  std::size_t k = 0;
  for (Prvek* p = seznam.prvni; p != nullptr; p = p->dalsi, ++k) {
    if (p->scope == scope && std::strcmp(p->nazev, nazev) == 0) {
      KopirujText(p->nazev, nazev);
      KopirujText(p->hodnota, hodnota);
      p->scope = scope;
      nalezeno = true;
      Vykresli(*p, g.vypisyPromennych[g.vypisyPromennych.size() - 1 - k]);
    }
  }
  if (!nalezeno) {
    trace("nova promenna");
    VlozPrvek(seznam, nazev, hodnota, kPromenna, scope, 'z');
    g.vypisyPromennych.emplace_back();
    Vykresli(*seznam.prvni, g.vypisyPromennych.back());
  }
}

void POZNEJ_HODNOTU(const char* nazev, int /*scope*/) {
  trace("Fce POZNEJ_HODNOTU - seznamm OBSAH_PROM:\n");
  // The listing of g.OBSAH_PROM from the front, newest variable first.
  for (auto v = g.vypisyPromennych.rbegin(); v != g.vypisyPromennych.rend(); ++v)
    common::out::put(v->data(), v->size());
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
