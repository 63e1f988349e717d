#include "store.h"

#include <algorithm>
#include <cstring>

#include "events.h"
#include "lexer.h"
#include "state.h"
#include "trace.h"

namespace interp::inline INTERP_BUILD {
namespace {

constexpr std::size_t kBlok = 64;

char* novy_blok(Vypisy& v, std::uint32_t trida) {
  if (void* b = common::take(v.volne[trida])) return static_cast<char*>(b);
  return common::arena_take(v.bloky, kBlok * (trida + 1));
}

void vrat_blok(Vypisy& v, char* b, std::uint32_t trida) { common::give(v.volne[trida], b); }

// Renders the entry of a variable.
void vykresli(Vypisy& v, Vypisy::Vypis& z) {
  static std::string radek;
  radek.clear();
  vykresli_prvek(*z.uzel, radek);
  const auto trida = static_cast<std::uint32_t>(radek.size() / kBlok);
  if (z.text == nullptr || z.trida != trida) {
    if (z.text != nullptr) vrat_blok(v, z.text, z.trida);
    z.text = novy_blok(v, trida);
    z.trida = trida;
  }
  std::memcpy(z.text, radek.data(), radek.size());
  z.delka = static_cast<std::uint32_t>(radek.size());
}

// The store's index, attached the first time the store is used (and again after the list
// is initialised anew, which detaches it); the listing entries start afresh with it, and
// no assignment waits, as the nodes of waiting ones went with the list.
Rejstrik& rejstrik_seznamu(Seznam& seznam) {
  if (seznam.rejstrik == nullptr) {
    pripoj(seznam, g.rejstrikPromennych);
    g.vypisyPromennych.vypisy.clear();
    g.odklad.pocet = 0;
  }
  return *seznam.rejstrik;
}

// Gives the variable of this poradi the value; its listing entry, if it has one, is then
// out of date.
void zmen_promennou(Rejstrik& index, std::size_t i, const char* hodnota) {
  zmen_hodnotu(*index.zaznamy[i].uzel, hodnota);
  Vypisy& v = g.vypisyPromennych;
  if (i < v.vypisy.size()) v.vypisy[i].delka = 0;  // no entry is empty: stale
}

// Files the oldest waiting assignment: the assignment's own node joins the index, or, if
// the variable has an older node (every variable is of scope 1), that one takes the value
// and the new node leaves the list.
void zarad_nejstarsi(Seznam& seznam, Rejstrik& index) {
  Odklad& o = g.odklad;
  const Odklad::Prirazeni a = o.fronta[o.prvni];
  o.prvni = (o.prvni + 1) % o.fronta.size();
  --o.pocet;
  const std::size_t i = zaindexuj_novy(index, a.uzel, a.hash);
  if (i == kNenalezeno) return;
  zmen_promennou(index, i, a.uzel->hodnota);
  vyjmi(seznam, a.uzel);
}

// Brings the index up to the whole store.
Rejstrik& zarad_vse(Seznam& seznam) {
  Rejstrik& index = rejstrik_seznamu(seznam);
  while (g.odklad.pocet > 0) zarad_nejstarsi(seznam, index);
  return index;
}

}  // namespace

// Every variable is filed under scope 1, and a name is only filed when it is not yet
// there, so each name has one node and the index finds it.
//
// The plain build files an assignment in the index fifteen assignments after it was made,
// when sixteen wait. Its slot in the index is fetched into the cache when it is made and read
// when it is filed: the index of a large store is read at random, and a slot fetched any
// later arrives after it is wanted. A run that ends by running out of memory may therefore
// get up to fifteen assignments further than if each were filed at once (the index grows
// when they are filed). The trace build files each at once: it says whether a variable is new
// before making its node, and lists the store after every assignment.
void ULOZ_PROMENNOU(Seznam& seznam, const char* nazev, const char* hodnota, int scope) {
  scope = 1;
  Rejstrik& index = rejstrik_seznamu(seznam);
  const std::uint32_t hash = hash_jmena(nazev);
  // The builds with events file each at once too: they tell whether a variable is new.
  if constexpr (kTrace || kEvents) {
    if (const std::size_t i = najdi(index, nazev, hash); i != kNenalezeno) {
      zmen_promennou(index, i, hodnota);
      if constexpr (kEvents) udalosti::ulozeni(nazev, hodnota, false);
      return;
    }
    trace("nova promenna");
    zaindexuj(index, vloz_mimo_rejstrik(seznam, nazev, hodnota, kPromenna, scope, 'z'), hash);
    if constexpr (kEvents) udalosti::ulozeni(nazev, hodnota, true);
  } else {
    predem(index, hash);
    Odklad& o = g.odklad;
    Prvek* uzel = vloz_mimo_rejstrik(seznam, nazev, hodnota, kPromenna, scope, 'z');
    o.fronta[(o.prvni + o.pocet) % o.fronta.size()] = {uzel, hash};
    if (++o.pocet == o.fronta.size()) zarad_nejstarsi(seznam, index);
  }
}

void POZNEJ_HODNOTU(const char* nazev, int /*scope*/) {
  trace("Fce POZNEJ_HODNOTU - seznamm OBSAH_PROM:\n");
  // The listing of g.OBSAH_PROM from the front, newest variable first. Variables created
  // since the last listing get their entries now: a program that never looks up keeps
  // none.
  Vypisy& v = g.vypisyPromennych;
  const Rejstrik& index = zarad_vse(g.OBSAH_PROM);
  for (std::size_t i = v.vypisy.size(); i < index.zaznamy.size(); ++i)
    v.vypisy.push_back({index.zaznamy[i].uzel, nullptr, 0, 0});
  for (auto z = v.vypisy.rbegin(); z != v.vypisy.rend(); ++z) {
    if (z->delka == 0) vykresli(v, *z);
    common::out::put(z->text, z->delka);
  }
  if constexpr (kEvents) udalosti::vypis_promennych();
  if (std::size_t i = najdi(index, nazev); i != kNenalezeno) {
    kopiruj_text(g.poznanaHodnota, index.zaznamy[i].uzel->hodnota);
    if constexpr (kEvents) udalosti::hodnota(nazev, g.poznanaHodnota, true);
  } else {
    trace("PROMENNA NENALEZENA!!!\n");
    g.poznanaHodnota[0] = '\0';
    if constexpr (kEvents) udalosti::hodnota(nazev, "", false);
  }
}

}  // namespace interp::inline INTERP_BUILD
