#include "list.hpp"

#include <charconv>
#include <cstring>
#include <vector>

#include "out.hpp"

namespace interp {
namespace {

// Removed nodes are kept for reuse, so a long run that records and converts millions of
// tokens stays within the memory of its largest expression.
// Never destroyed: the run ends through exit() with nodes still pooled here.
std::vector<Prvek*>& volne = *new std::vector<Prvek*>;
std::string radek;  // the entry VypisPrvek is printing

Prvek* NovyPrvek() {
  if (volne.empty()) return new Prvek;
  Prvek* p = volne.back();
  volne.pop_back();
  return p;
}

void Uvolni(Prvek* p) { volne.push_back(p); }

}  // namespace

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
  vystup::bytes(radek.data(), radek.size());
}

void VypisSeznam(const Seznam& s) {
  for (const Prvek* p = s.prvni; p != nullptr; p = p->dalsi) VypisPrvek(*p);
}

void VypisPozpatku(const Seznam& s) {
  for (const Prvek* p = s.posledni; p != nullptr; p = p->predchozi) VypisPrvek(*p);
}

}  // namespace interp
