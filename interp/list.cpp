#include "list.h"

#include <charconv>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "common/arena.h"
#include "common/hash.h"
#include "common/out.h"
#include "common/pages.h"
#include "common/run.h"
#include "common/text.h"

namespace interp::inline INTERP_BUILD {
namespace {

// Nodes are carved from large chunks and removed nodes are kept for reuse, so a long run
// that records and converts millions of tokens stays within the memory of its largest
// expression and pays no allocator overhead per node. Likewise the blocks of long texts.
// uvolni_prvky gives them all back between runs, but for the first chunk. The first chunk of
// nodes is small, so that a small run holds no partly used big page; a run that needs more
// gets the rest a big page at a time: small pages would cost it a fault per 4 KiB, and a fault
// costs a virtual machine microseconds.
common::Arena uzly(common::ordinary_or_small(4096, 4) * sizeof(Prvek), common::kBigPage, true);
common::FreeList volnePrvky;

// A block of a text too long for its node's own room; 256 bytes, so that blocks stay aligned.
struct Blok {
  char text[kText + 1];
};
common::Arena bloky;
common::FreeList volneBloky;

char prazdny[1] = "";  // the empty value of every node that has one; never written

Prvek* novy_prvek() {
  if (void* p = common::take(volnePrvky)) return static_cast<Prvek*>(p);
  return reinterpret_cast<Prvek*>(common::arena_take(uzly, sizeof(Prvek)));
}

char* novy_blok() {
  if (void* b = common::take(volneBloky)) return static_cast<char*>(b);
  return common::arena_take(bloky, sizeof(Blok));
}

// Copies src, cut at kMaxLen characters, and its NUL; the length copied. Most texts are a
// few characters long, and a byte loop costs less for them than two library calls.
std::size_t kopiruj(char* dst, const char* src) {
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
std::size_t delka_textu(const char* t) {
  for (std::size_t n = 0; n < 16; ++n)
    if (t[n] == '\0') return n;
  return 16 + strnlen(t + 16, kMaxLen - 16);
}

bool vlastni_text(const Prvek& p, const char* t) {
  return t >= p.vlastni && t < p.vlastni + sizeof p.vlastni;
}
bool vbloku(const Prvek& p, const char* t) { return t != prazdny && !vlastni_text(p, t); }
void vrat_blok(const char* t) { common::give(volneBloky, const_cast<char*>(t)); }

void uvolni(Prvek* p) {
  if (vbloku(*p, p->nazev)) vrat_blok(p->nazev);
  if (vbloku(*p, p->hodnota)) vrat_blok(p->hodnota);
  common::give(volnePrvky, p);
}

// Texts are written once per node and never grow in place: the name first, at the start
// of the node's own room, the value behind it if it still fits.
void uloz_hodnotu(Prvek& p, const char* hodnota, std::size_t delkaNazvu);

// Copies a text into the node's own room while measuring it, as most texts fit there: one
// pass instead of a measure and a library call. The length copied (NUL not counted), or
// kNevejde when no NUL came within `mista` bytes; what was copied then is garbage.
constexpr std::size_t kNevejde = static_cast<std::size_t>(-1);
std::size_t do_mista(char* kam, const char* text, std::size_t mista) {
  for (std::size_t n = 0; n < mista; ++n)
    if ((kam[n] = text[n]) == '\0') return n;
  return kNevejde;
}

void nastav_texty(Prvek& p, const char* nazev, const char* hodnota) {
  std::size_t n = do_mista(p.vlastni, nazev, sizeof p.vlastni);
  if (n != kNevejde) {
    p.nazev = p.vlastni;
  } else {
    n = delka_textu(nazev);
    char* kam = novy_blok();
    std::memcpy(kam, nazev, n);
    kam[n] = '\0';
    p.nazev = kam;
  }
  p.hodnota = prazdny;
  if (hodnota[0] != '\0') uloz_hodnotu(p, hodnota, n);
}

constexpr std::uint64_t kPoradi = 0xFFFFFFFFu;                           // the low half of a slot
constexpr std::size_t kPrvniTabulka = common::ordinary_or_small(16, 2);  // slots
std::uint32_t hash_slotu(std::uint64_t s) { return static_cast<std::uint32_t>(s >> 32); }
std::size_t maska(const Rejstrik& r) { return r.sloty.size() - 1; }

// The slot that holds nazev, or the free slot where the probe for it ends.
std::size_t slot_jmena(const Rejstrik& r, const char* nazev, std::uint32_t h) {
  const std::size_t m = maska(r);
  for (std::size_t i = h & m;; i = (i + 1) & m) {
    const std::uint64_t s = r.sloty[i];
    if (s == 0) return i;
    if (hash_slotu(s) == h && common::same(nazev, r.zaznamy[(s & kPoradi) - 1].uzel->nazev))
      return i;
  }
}

void zvetsi(Rejstrik& r) {
  if (r.sloty.size() > r.sloty.max_size() / 2) common::out_of_memory();
  const auto stare = std::move(r.sloty);
  r.sloty.assign(stare.empty() ? kPrvniTabulka : 2 * stare.size(), 0);
  const std::size_t m = maska(r);
  for (const std::uint64_t s : stare) {
    if (s == 0) continue;
    std::size_t i = hash_slotu(s) & m;
    while (r.sloty[i] != 0) i = (i + 1) & m;
    r.sloty[i] = s;
  }
}

}  // namespace

std::size_t zaindexuj_novy(Rejstrik& r, Prvek* p, std::uint32_t h) {
  // A slot counts entries in 32 bits (and places them by a 32-bit hash); four thousand
  // million of them would not fit in memory anyway.
  if (r.zaznamy.size() >= kPoradi) common::out_of_memory();
  std::size_t i = 0;
  if (!r.sloty.empty()) {
    i = slot_jmena(r, p->nazev, h);
    if (r.sloty[i] != 0) return (r.sloty[i] & kPoradi) - 1;
  }
  // Only a name that is added may make the table grow.
  if (2 * (r.pocet + 1) > r.sloty.size()) {
    zvetsi(r);
    i = slot_jmena(r, p->nazev, h);
  }
  r.zaznamy.push_back({p});
  r.sloty[i] = std::uint64_t{h} << 32 | r.zaznamy.size();
  ++r.pocet;
  return kNenalezeno;
}

void zaindexuj(Rejstrik& r, Prvek* p, std::uint32_t h) {
  if (zaindexuj_novy(r, p, h) != kNenalezeno) r.zaznamy.push_back({nullptr});
}

namespace {

void odindexuj(Rejstrik& r, const Prvek* p) {
  if (r.sloty.empty()) return;
  const std::size_t m = maska(r);
  std::size_t i = slot_jmena(r, p->nazev, hash_jmena(p->nazev));
  if (r.sloty[i] == 0 || r.zaznamy[(r.sloty[i] & kPoradi) - 1].uzel != p) return;
  r.zaznamy[(r.sloty[i] & kPoradi) - 1].uzel = nullptr;
  // Moves later entries of the probe sequence back into the gap, so no probe stops early.
  for (std::size_t j = (i + 1) & m; r.sloty[j] != 0; j = (j + 1) & m) {
    const std::size_t k = hash_slotu(r.sloty[j]) & m;  // where entry j wants to be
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

void uvolni_prvky() {
  // The first chunks stay for the next run, so that many small runs in one process do not
  // each map fresh memory.
  common::arena_reset(uzly);
  volnePrvky = {};
  common::arena_reset(bloky);
  volneBloky = {};
}

void kopiruj_text(char (&dst)[kText], const char* src) {
  if (dst != src) kopiruj(dst, src);
}

namespace {

// Puts the value behind the name when both fit the node's own room, else in a block.
void uloz_hodnotu(Prvek& p, const char* hodnota, std::size_t delkaNazvu) {
  const char* stara = p.hodnota;
  if (vlastni_text(p, p.nazev) && delkaNazvu + 1 < sizeof p.vlastni) {
    char* kam = p.vlastni + delkaNazvu + 1;
    if (const std::size_t n = do_mista(kam, hodnota, sizeof p.vlastni - (delkaNazvu + 1));
        n != kNevejde) {
      p.hodnota = n == 0 ? prazdny : kam;
      if (vbloku(p, stara)) vrat_blok(stara);
      return;
    }
    // The room now holds the start of the new value, not the old one; until the new value
    // has its place, the node keeps a text that ends.
    if (vlastni_text(p, stara)) p.hodnota = stara = prazdny;
  }
  const std::size_t n = delka_textu(hodnota);
  char* kam;
  if (n == 0) {
    kam = prazdny;
  } else if (vbloku(p, stara)) {
    kam = const_cast<char*>(stara);
  } else {
    kam = novy_blok();
  }
  if (kam != prazdny) {
    std::memmove(kam, hodnota, n);
    kam[n] = '\0';
  }
  p.hodnota = kam;
  if (vbloku(p, stara) && stara != kam) vrat_blok(stara);
}

}  // namespace

void zmen_hodnotu(Prvek& p, const char* hodnota) {
  uloz_hodnotu(p, hodnota, vlastni_text(p, p.nazev) ? std::strlen(p.nazev) : 0);
}

void InicializujSeznam(Seznam& s) {
  s.prvni = nullptr;
  s.posledni = nullptr;
  s.rejstrik = nullptr;  // an empty list has nothing to index
}

Prvek* vloz_mimo_rejstrik(Seznam& s, const char* nazev, const char* hodnota, int typ, int scope,
                          char kde) {
  Prvek* p = novy_prvek();
  nastav_texty(*p, nazev, hodnota);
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
  return p;
}

void VlozPrvek(Seznam& s, const char* nazev, const char* hodnota, int typ, int scope, char kde) {
  Prvek* p = vloz_mimo_rejstrik(s, nazev, hodnota, typ, scope, kde);
  if (s.rejstrik != nullptr) zaindexuj(*s.rejstrik, p, hash_jmena(p->nazev));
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
  if (s.rejstrik != nullptr) odindexuj(*s.rejstrik, stary);
  uvolni(stary);
}

void vyjmi(Seznam& s, Prvek* p) {
  (p->predchozi != nullptr ? p->predchozi->dalsi : s.prvni) = p->dalsi;
  (p->dalsi != nullptr ? p->dalsi->predchozi : s.posledni) = p->predchozi;
  uvolni(p);
}

void vykresli_prvek(const Prvek& p, std::string& kam) {
  char scope[16];
  auto r = std::to_chars(scope, scope + sizeof scope, p.scope);
  kam.append("promenny \n nazev:").append(p.nazev).append(" , hodnota: ").append(p.hodnota);
  kam.append(", scope ").append(scope, r.ptr).append(" ");
}

void vypis_prvek(const Prvek& p) {
  // Assembled in place: listings are most of what a run prints.
  static constexpr std::string_view k1 = "promenny \n nazev:", k2 = " , hodnota: ", k3 = ", scope ";
  char radek[k1.size() + kMaxLen + k2.size() + kMaxLen + k3.size() + 16];
  char* q = radek;
  auto pridej = [&q](std::string_view t) {
    std::memcpy(q, t.data(), t.size());
    q += t.size();
  };
  pridej(k1);
  q += kopiruj(q, p.nazev);
  pridej(k2);
  q += kopiruj(q, p.hodnota);
  pridej(k3);
  q = std::to_chars(q, q + 12, p.scope).ptr;
  *q++ = ' ';
  common::out::put(radek, static_cast<std::size_t>(q - radek));
}

void VypisSeznam(const Seznam& s) {
  for (const Prvek* p = s.prvni; p != nullptr; p = p->dalsi) vypis_prvek(*p);
}

void VypisPozpatku(const Seznam& s) {
  for (const Prvek* p = s.posledni; p != nullptr; p = p->predchozi) vypis_prvek(*p);
}

void pripoj(Seznam& s, Rejstrik& r) {
  r = Rejstrik{};
  s.rejstrik = &r;
  for (Prvek* p = s.posledni; p != nullptr; p = p->predchozi) zaindexuj(r, p, hash_jmena(p->nazev));
}

std::uint32_t hash_jmena(const char* nazev) { return common::hash_text(nazev); }

std::size_t najdi(const Rejstrik& r, const char* nazev, std::uint32_t hash) {
  if (r.sloty.empty()) return kNenalezeno;
  const std::uint64_t s = r.sloty[slot_jmena(r, nazev, hash)];
  return s == 0 ? kNenalezeno : (s & kPoradi) - 1;
}

void predem(const Rejstrik& r, std::uint32_t hash) {
  if (!r.sloty.empty()) __builtin_prefetch(&r.sloty[hash & maska(r)]);
}

}  // namespace interp::inline INTERP_BUILD
