#include "state.h"

#include <cstdlib>

#include "vars.h"

namespace velt {

token t;
int64_t radek = 1;
common::Arena texty;
nedavny nedavne[kNedavnych];
uint64_t beh = 1;

int32_t debug = 0;
common::Source file;

int32_t hloubka = 0;

vagon* slepa_kolej = nullptr;
vagon* vysledek = nullptr;
vagon* vysledek_posledni = nullptr;
Pas slepa_kolej_text;
Pas vysledek_text;
common::Arena depo;

var* promenne = nullptr;
int32_t scope = 0;
rejstrik promenne_podle_jmena;

void reset_state() {
  arena_reset(texty);
  ++beh;
  arena_reset(depo);
  // The tracks' texts keep a small buffer for the next run; a big one is given back.
  for (Pas* p : {&slepa_kolej_text, &vysledek_text}) {
    if (p->cap > (int64_t{1} << 20)) {
      std::free(p->buf);
      *p = Pas{};
    }
  }
  slepa_kolej_text.begin = slepa_kolej_text.end = slepa_kolej_text.cap / 2;
  vysledek_text.begin = vysledek_text.end = 0;
  t = token{};
  radek = 1;
  debug = 0;
  hloubka = 0;
  slepa_kolej = vysledek = vysledek_posledni = nullptr;
  drop_vars();
  scope = 0;
}

}  // namespace velt
