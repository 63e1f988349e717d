#include "store.hpp"

#include <cstring>

#include "lexer.hpp"
#include "out.hpp"
#include "state.hpp"
#include "trace.hpp"

namespace interp {
namespace {

constexpr std::size_t kBlok = 64;
constexpr std::size_t kKus = 1 << 20;

char* NovyBlok(Vypisy& v, std::uint32_t trida) {
  if (char* b = v.volne[trida]; b != nullptr) {
    std::memcpy(&v.volne[trida], b, sizeof b);
    return b;
  }
  const std::size_t n = kBlok * (trida + 1);
  if (v.zbyva < n) {
    v.kusy.emplace_back(new char[kKus]);  // left uninitialised: every byte is written before use
    v.volno = v.kusy.back().get();
    v.zbyva = kKus;
  }
  char* b = v.volno;
  v.volno += n;
  v.zbyva -= n;
  return b;
}

void VratBlok(Vypisy& v, char* b, std::uint32_t trida) {
  std::memcpy(b, &v.volne[trida], sizeof b);
  v.volne[trida] = b;
}

// Renders the entry of a variable.
void Vykresli(Vypisy& v, Vypisy::Vypis& z) {
  static std::string radek;
  radek.clear();
  VykresliPrvek(*z.uzel, radek);
  const auto trida = static_cast<std::uint32_t>(radek.size() / kBlok);
  if (z.text == nullptr || z.trida != trida) {
    if (z.text != nullptr) VratBlok(v, z.text, z.trida);
    z.text = NovyBlok(v, trida);
    z.trida = trida;
  }
  std::memcpy(z.text, radek.data(), radek.size());
  z.delka = static_cast<std::uint32_t>(radek.size());
}

// The store's index, attached the first time the store is used (and again after the list
// is initialised anew, which detaches it), with an entry to render for each variable
// already there.
Rejstrik& Index(Seznam& seznam) {
  if (seznam.rejstrik == nullptr) {
    Pripoj(seznam, g.rejstrikPromennych);
    g.vypisyPromennych.vypisy.clear();
    for (const Rejstrik::Zaznam& z : g.rejstrikPromennych.zaznamy)
      g.vypisyPromennych.vypisy.push_back({z.uzel, nullptr, 0, 0});
  }
  return *seznam.rejstrik;
}

}  // namespace

// Every variable is filed under scope 1, and a name is only inserted when it is not yet
// there, so each name has one node and the index finds it.
void ULOZ_PROMENNOU(Seznam& seznam, const char* nazev, const char* hodnota, int scope) {
  scope = 1;
  Rejstrik& index = Index(seznam);
  Vypisy& v = g.vypisyPromennych;
  if (std::size_t i = Najdi(index, nazev);
      i != kNenalezeno && index.zaznamy[i].uzel->scope == scope) {
    ZmenHodnotu(*index.zaznamy[i].uzel, hodnota);
    v.vypisy[i].delka = 0;  // no entry is empty: stale
    return;
  }
  trace("nova promenna");
  VlozPrvek(seznam, nazev, hodnota, kPromenna, scope, 'z');
  v.vypisy.push_back({seznam.prvni, nullptr, 0, 0});
}

void POZNEJ_HODNOTU(const char* nazev, int /*scope*/) {
  trace("Fce POZNEJ_HODNOTU - seznamm OBSAH_PROM:\n");
  // The listing of g.OBSAH_PROM from the front, newest variable first.
  Vypisy& v = g.vypisyPromennych;
  for (auto z = v.vypisy.rbegin(); z != v.vypisy.rend(); ++z) {
    if (z->delka == 0) Vykresli(v, *z);
    vystup::bytes(z->text, z->delka);
  }
  const Rejstrik& index = Index(g.OBSAH_PROM);
  if (std::size_t i = Najdi(index, nazev); i != kNenalezeno) {
    KopirujText(g.poznanaHodnota, index.zaznamy[i].uzel->hodnota);
  } else {
    trace("PROMENNA NENALEZENA!!!\n");
    g.poznanaHodnota[0] = '\0';
  }
}

}  // namespace interp
