#include "store.hpp"

#include <cstring>
#include <string>
#include <vector>

#include "lexer.hpp"
#include "out.hpp"
#include "state.hpp"
#include "trace.hpp"

namespace interp {
namespace {

// Every look-up lists the whole store, so each variable's entry is kept rendered and a
// listing is one copy per variable. vypisy[i] belongs to the i-th variable created; the
// store only ever adds at the front of g.OBSAH_PROM, so the node k places from the front
// is variable vypisy.size() - 1 - k.
std::vector<std::string> vypisy;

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
      Vykresli(*p, vypisy[vypisy.size() - 1 - k]);
    }
  }
  if (!nalezeno) {
    trace("nova promenna");
    VlozPrvek(seznam, nazev, hodnota, kPromenna, scope, 'z');
    vypisy.emplace_back();
    Vykresli(*seznam.prvni, vypisy.back());
  }
}

void POZNEJ_HODNOTU(const char* nazev, int /*scope*/) {
  trace("Fce POZNEJ_HODNOTU - seznamm OBSAH_PROM:\n");
  // The listing of g.OBSAH_PROM from the front, newest variable first.
  for (auto v = vypisy.rbegin(); v != vypisy.rend(); ++v) vystup::bytes(v->data(), v->size());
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
