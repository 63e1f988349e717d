#include "list.hpp"

#include <charconv>
#include <cstring>
#include <memory>
#include <vector>

#include "state.hpp"

namespace interp {
namespace {

// Nodes are handed out from chunks this module owns, and removed nodes are kept for reuse,
// so a long run that records and converts millions of tokens stays within the memory of its
// largest expression, and a run that ends anywhere leaves nothing behind that the next run's
// UvolniPrvky does not give back.
struct Sklad {
  std::vector<std::unique_ptr<Prvek[]>> bloky;
  std::size_t vBloku = 0;  // nodes taken from the newest chunk
  std::vector<Prvek*> volne;
};
constexpr std::size_t kBlokPrvku = 256;
Sklad sklad;
std::string radek;  // the entry VypisPrvek is printing

Prvek* NovyPrvek() {
  if (!sklad.volne.empty()) {
    Prvek* p = sklad.volne.back();
    sklad.volne.pop_back();
    return p;
  }
  if (sklad.bloky.empty() || sklad.vBloku == kBlokPrvku) {
    sklad.bloky.push_back(std::make_unique_for_overwrite<Prvek[]>(kBlokPrvku));
    sklad.vBloku = 0;
  }
  return &sklad.bloky.back()[sklad.vBloku++];
}

void Uvolni(Prvek* p) { sklad.volne.push_back(p); }

}  // namespace

void UvolniPrvky() { sklad = Sklad{}; }

void KopirujText(char (&dst)[kText], const char* src) {
  std::size_t n = strnlen(src, kMaxLen);
  std::memcpy(dst, src, n);
  dst[n] = '\0';
}

void InicializujSeznam(Seznam& s) {
  s.prvni = nullptr;
  s.posledni = nullptr;
}

int JePrazdny(const Seznam& s) { return s.prvni == nullptr && s.posledni == nullptr ? 1 : -1; }

void VlozPrvek(Seznam& s, const char* nazev, const char* hodnota, int typ, int scope, char kde) {
  Prvek* p = NovyPrvek();
  KopirujText(p->nazev, nazev);
  KopirujText(p->hodnota, hodnota);
  p->typ = typ;
  p->scope = scope;
  if (JePrazdny(s) == 1) {
    p->dalsi = p->predchozi = nullptr;
    s.prvni = s.posledni = p;
  } else if (kde == 'z') {
    p->predchozi = nullptr;
    p->dalsi = s.prvni;
    s.prvni->predchozi = p;
    s.prvni = p;
  } else {
    p->dalsi = nullptr;
    p->predchozi = s.posledni;
    s.posledni->dalsi = p;
    s.posledni = p;
  }
}

const char* CtiPrvek(const Seznam& s, char kde) {
  if (JePrazdny(s) == 1) return "";
  return kde == 'z' ? s.prvni->nazev : s.posledni->nazev;
}

int CtiTyp(const Seznam& s, char kde) {
  if (JePrazdny(s) == 1) return 0;
  return kde == 'z' ? s.prvni->typ : s.posledni->typ;
}

void OdeberPrvek(Seznam& s, char kde) {
  if (s.prvni == s.posledni) {
    if (s.prvni != nullptr) Uvolni(s.prvni);
    s.prvni = s.posledni = nullptr;
  } else if (kde == 'z') {
    Prvek* stary = s.prvni;
    s.prvni = stary->dalsi;
    s.prvni->predchozi = nullptr;
    Uvolni(stary);
  } else {
    Prvek* stary = s.posledni;
    s.posledni = stary->predchozi;
    s.posledni->dalsi = nullptr;
    Uvolni(stary);
  }
}

void VykresliPrvek(const Prvek& p, std::string& kam) {
  char scope[16];
  auto r = std::to_chars(scope, scope + sizeof scope, p.scope);
  kam.append("promenny \n nazev:").append(p.nazev).append(" , hodnota: ").append(p.hodnota);
  kam.append(", scope ").append(scope, r.ptr).append(" ");
}

void VypisPrvek(const Prvek& p) {
  radek.clear();
  VykresliPrvek(p, radek);
  common::out::put(radek.data(), radek.size());
}

void VypisSeznam(const Seznam& s) {
  for (const Prvek* p = s.prvni; p != nullptr; p = p->dalsi) VypisPrvek(*p);
}

void VypisPozpatku(const Seznam& s) {
  for (const Prvek* p = s.posledni; p != nullptr; p = p->predchozi) VypisPrvek(*p);
}

}  // namespace interp
