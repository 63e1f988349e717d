#include "list.hpp"

#include <charconv>
#include <cstring>
#include <vector>

#include "out.hpp"

namespace interp {
namespace {

// Nodes are carved from large chunks and removed nodes are kept for reuse, so a long run
// that records and converts millions of tokens stays within the memory of its largest
// expression and pays no allocator overhead per node. Likewise the blocks of long texts.
// Never destroyed: the run ends through exit() with everything still reachable from here.
constexpr std::size_t kKus = 4096;
std::vector<void*>& kusy = *new std::vector<void*>;
Prvek* volnePrvky = nullptr;  // linked through dalsi
std::size_t zbyvaVKusu = 0;
Prvek* kus = nullptr;

struct Blok {
  union {
    char text[kText];
    Blok* dalsi;  // while free
  };
};
Blok* volneBloky = nullptr;

char prazdny[1] = "";  // the empty value of every node that has one; never written

Prvek* NovyPrvek() {
  if (volnePrvky != nullptr) {
    Prvek* p = volnePrvky;
    volnePrvky = p->dalsi;
    return p;
  }
  if (zbyvaVKusu == 0) {
    kus = new Prvek[kKus];
    kusy.push_back(kus);
    zbyvaVKusu = kKus;
  }
  --zbyvaVKusu;
  return kus++;
}

char* NovyBlok() {
  if (volneBloky == nullptr) {
    Blok* b = new Blok[64];
    kusy.push_back(b);
    for (int i = 0; i < 64; ++i) {
      b[i].dalsi = volneBloky;
      volneBloky = &b[i];
    }
  }
  Blok* b = volneBloky;
  volneBloky = b->dalsi;
  return b->text;
}

// Copies src, cut at kMaxLen characters, and its NUL; the length copied. Most texts are a
// few characters long, and a byte loop costs less for them than two library calls.
std::size_t Kopiruj(char* dst, const char* src) {
  std::size_t n = 0;
  for (; n < 16; ++n) {
    if ((dst[n] = src[n]) == '\0') return n;
  }
  const std::size_t zbytek = strnlen(src + n, kMaxLen - n);
  std::memcpy(dst + n, src + n, zbytek);
  n += zbytek;
  dst[n] = '\0';
  return n;
}

// The length of a text cut at kMaxLen characters.
std::size_t Delka(const char* t) {
  for (std::size_t n = 0; n < 16; ++n)
    if (t[n] == '\0') return n;
  return 16 + strnlen(t + 16, kMaxLen - 16);
}

bool Vlastni(const Prvek& p, const char* t) {
  return t >= p.vlastni && t < p.vlastni + sizeof p.vlastni;
}
bool VBloku(const Prvek& p, const char* t) { return t != prazdny && !Vlastni(p, t); }
void VratBlok(const char* t) {
  Blok* b = reinterpret_cast<Blok*>(const_cast<char*>(t));
  b->dalsi = volneBloky;
  volneBloky = b;
}

void Uvolni(Prvek* p) {
  if (VBloku(*p, p->nazev)) VratBlok(p->nazev);
  if (VBloku(*p, p->hodnota)) VratBlok(p->hodnota);
  p->dalsi = volnePrvky;
  volnePrvky = p;
}

// Texts are written once per node and never grow in place: the name first, at the start
// of the node's own room, the value behind it if it still fits.
void UlozHodnotu(Prvek& p, const char* hodnota, std::size_t delkaNazvu);

void NastavTexty(Prvek& p, const char* nazev, const char* hodnota) {
  const std::size_t n = Delka(nazev);
  char* kam = p.vlastni;
  if (n >= sizeof p.vlastni) kam = NovyBlok();
  std::memcpy(kam, nazev, n);
  kam[n] = '\0';
  p.nazev = kam;
  p.hodnota = prazdny;
  UlozHodnotu(p, hodnota, n);
}

// FNV-1a: names are short, and this is cheaper for them than a library call.
std::size_t Hash(std::string_view t) {
  std::uint64_t h = 14695981039346656037u;
  for (unsigned char c : t) h = (h ^ c) * 1099511628211u;
  return static_cast<std::size_t>(h ^ (h >> 29));
}

// The slot that holds nazev, or the free slot where the probe for it ends.
std::size_t Slot(const Rejstrik& r, std::string_view nazev, std::size_t h) {
  const std::size_t maska = r.sloty.size() - 1;
  for (std::size_t i = h & maska;; i = (i + 1) & maska) {
    const std::size_t s = r.sloty[i];
    if (s == 0) return i;
    const Rejstrik::Zaznam& z = r.zaznamy[s - 1];
    if (z.hash == h && nazev == z.uzel->nazev) return i;
  }
}

void Zvetsi(Rejstrik& r) {
  r.sloty.assign(r.sloty.empty() ? 16 : 2 * r.sloty.size(), 0);
  const std::size_t maska = r.sloty.size() - 1;
  for (std::size_t k = 0; k < r.zaznamy.size(); ++k) {
    if (r.zaznamy[k].uzel == nullptr) continue;
    std::size_t i = r.zaznamy[k].hash & maska;
    while (r.sloty[i] != 0) i = (i + 1) & maska;
    r.sloty[i] = k + 1;
  }
}

void Zaindexuj(Rejstrik& r, Prvek* p) {
  if (2 * (r.pocet + 1) > r.sloty.size()) Zvetsi(r);
  const std::size_t h = Hash(p->nazev);
  const std::size_t i = Slot(r, p->nazev, h);
  const bool novy = r.sloty[i] == 0;
  r.zaznamy.push_back({novy ? p : nullptr, h});
  if (novy) {
    r.sloty[i] = r.zaznamy.size();
    ++r.pocet;
  }
}

void Odindexuj(Rejstrik& r, const Prvek* p) {
  if (r.sloty.empty()) return;
  const std::size_t maska = r.sloty.size() - 1;
  std::size_t i = Slot(r, p->nazev, Hash(p->nazev));
  if (r.sloty[i] == 0 || r.zaznamy[r.sloty[i] - 1].uzel != p) return;
  r.zaznamy[r.sloty[i] - 1].uzel = nullptr;
  // Moves later entries of the probe sequence back into the gap, so no probe stops early.
  for (std::size_t j = (i + 1) & maska; r.sloty[j] != 0; j = (j + 1) & maska) {
    const std::size_t k = r.zaznamy[r.sloty[j] - 1].hash & maska;  // where entry j wants to be
    const bool mimo = i <= j ? (k <= i || k > j) : (k <= i && k > j);
    if (mimo) {
      r.sloty[i] = r.sloty[j];
      i = j;
    }
  }
  r.sloty[i] = 0;
  --r.pocet;
}

}  // namespace

void KopirujText(char (&dst)[kText], const char* src) {
  if (dst != src) Kopiruj(dst, src);
}

namespace {

// Puts the value behind the name when both fit the node's own room, else in a block.
void UlozHodnotu(Prvek& p, const char* hodnota, std::size_t delkaNazvu) {
  const std::size_t n = Delka(hodnota);
  const char* stara = p.hodnota;
  char* kam;
  if (n == 0) {
    kam = prazdny;
  } else if (Vlastni(p, p.nazev) && delkaNazvu + 1 + n + 1 <= sizeof p.vlastni) {
    kam = p.vlastni + delkaNazvu + 1;
  } else if (VBloku(p, stara)) {
    kam = const_cast<char*>(stara);
  } else {
    kam = NovyBlok();
  }
  if (kam != prazdny) {
    std::memmove(kam, hodnota, n);
    kam[n] = '\0';
  }
  p.hodnota = kam;
  if (VBloku(p, stara) && stara != kam) VratBlok(stara);
}

}  // namespace

void ZmenHodnotu(Prvek& p, const char* hodnota) {
  UlozHodnotu(p, hodnota, Vlastni(p, p.nazev) ? std::strlen(p.nazev) : 0);
}

void InicializujSeznam(Seznam& s) {
  s.prvni = nullptr;
  s.posledni = nullptr;
  s.rejstrik = nullptr;  // an empty list has nothing to index
}

int JePrazdny(const Seznam& s) { return s.prvni == nullptr && s.posledni == nullptr ? 1 : -1; }

void VlozPrvek(Seznam& s, const char* nazev, const char* hodnota, int typ, int scope, char kde) {
  Prvek* p = NovyPrvek();
  NastavTexty(*p, nazev, hodnota);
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
  if (s.rejstrik != nullptr) Zaindexuj(*s.rejstrik, p);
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
  Prvek* stary;
  if (s.prvni == s.posledni) {
    stary = s.prvni;
    s.prvni = s.posledni = nullptr;
  } else if (kde == 'z') {
    stary = s.prvni;
    s.prvni = stary->dalsi;
    s.prvni->predchozi = nullptr;
  } else {
    stary = s.posledni;
    s.posledni = stary->predchozi;
    s.posledni->dalsi = nullptr;
  }
  if (stary == nullptr) return;
  if (s.rejstrik != nullptr) Odindexuj(*s.rejstrik, stary);
  Uvolni(stary);
}

void VykresliPrvek(const Prvek& p, std::string& kam) {
  char scope[16];
  auto r = std::to_chars(scope, scope + sizeof scope, p.scope);
  kam.append("promenny \n nazev:").append(p.nazev).append(" , hodnota: ").append(p.hodnota);
  kam.append(", scope ").append(scope, r.ptr).append(" ");
}

void VypisPrvek(const Prvek& p) {
  // Assembled in place: listings are most of what a run prints.
  static constexpr std::string_view k1 = "promenny \n nazev:", k2 = " , hodnota: ", k3 = ", scope ";
  char radek[k1.size() + kMaxLen + k2.size() + kMaxLen + k3.size() + 16];
  char* q = radek;
  auto pridej = [&q](std::string_view t) {
    std::memcpy(q, t.data(), t.size());
    q += t.size();
  };
  pridej(k1);
  q += Kopiruj(q, p.nazev);
  pridej(k2);
  q += Kopiruj(q, p.hodnota);
  pridej(k3);
  q = std::to_chars(q, q + 12, p.scope).ptr;
  *q++ = ' ';
  vystup::bytes(radek, static_cast<std::size_t>(q - radek));
}

void VypisSeznam(const Seznam& s) {
  for (const Prvek* p = s.prvni; p != nullptr; p = p->dalsi) VypisPrvek(*p);
}

void VypisPozpatku(const Seznam& s) {
  for (const Prvek* p = s.posledni; p != nullptr; p = p->predchozi) VypisPrvek(*p);
}

void Pripoj(Seznam& s, Rejstrik& r) {
  r = Rejstrik{};
  s.rejstrik = &r;
  for (Prvek* p = s.posledni; p != nullptr; p = p->predchozi) Zaindexuj(r, p);
}

std::size_t Najdi(const Rejstrik& r, const char* nazev) {
  if (r.sloty.empty()) return kNenalezeno;
  const std::string_view n(nazev);
  const std::size_t s = r.sloty[Slot(r, n, Hash(n))];
  return s == 0 ? kNenalezeno : s - 1;
}

}  // namespace interp
