#pragma once
#include "build.h"
// The one data structure of the interpreter: a double-ended linked list of records. The
// variable store, the recorded tokens, the postfix output, the operator stack and the
// evaluation stack are all such lists.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/pages.h"

namespace interp::inline INTERP_BUILD {

// Every text holds at most 254 characters; fixed text buffers have 255 bytes.
inline constexpr int kText = 255;
inline constexpr int kMaxLen = kText - 1;

// Gives back every node of every list at once (lists must be initialised again).
void uvolni_prvky();

// Copies src into a text field, cut at kMaxLen characters.
void kopiruj_text(char (&dst)[kText], const char* src);

// A node's two texts, each at most kMaxLen characters, are NUL-terminated and stay where
// they are until the node is removed or its value is changed (zmen_hodnotu). Most texts are
// short: they live inside the node, the empty value takes no room at all, and only a text
// that does not fit there gets a 255-byte block of its own. Nodes and blocks are reused.
struct Prvek {
  const char* nazev;
  const char* hodnota;
  std::int32_t scope;
  std::int32_t typ;
  Prvek* dalsi;      // toward the back
  Prvek* predchozi;  // toward the front
  char vlastni[24];  // room for short texts, both NUL-terminated
};

struct Rejstrik;

struct Seznam {
  Prvek* prvni;
  Prvek* posledni;
  // An index of the list's nodes by name, kept by every insertion and removal once
  // attached (pripoj); null for lists that are only used at their ends.
  Rejstrik* rejstrik = nullptr;
};

// The selector kde: 'z' is the front of a list, any other character its back.
void InicializujSeznam(Seznam& s);
// The three look-ups are asked several times a token, so they are inline.
inline int JePrazdny(const Seznam& s) {  // 1 when empty, -1 when not
  return s.prvni == nullptr && s.posledni == nullptr ? 1 : -1;
}
void VlozPrvek(Seznam& s, const char* nazev, const char* hodnota, int typ, int scope, char kde);
inline const char* CtiPrvek(const Seznam& s, char kde) {  // "" when empty
  if (JePrazdny(s) == 1) return "";
  return kde == 'z' ? s.prvni->nazev : s.posledni->nazev;
}
inline int CtiTyp(const Seznam& s, char kde) {  // 0 when empty
  if (JePrazdny(s) == 1) return 0;
  return kde == 'z' ? s.prvni->typ : s.posledni->typ;
}
void OdeberPrvek(Seznam& s, char kde);
// Inserts as VlozPrvek does but leaves the node out of the list's index, for a caller that
// files it there later (zaindexuj) or takes it out again (vyjmi); the node it inserted.
Prvek* vloz_mimo_rejstrik(Seznam& s, const char* nazev, const char* hodnota, int typ, int scope,
                          char kde);
// Takes p out of s, wherever it stands, and gives it back. p must not be in the index.
void vyjmi(Seznam& s, Prvek* p);
void VypisSeznam(const Seznam& s);    // front to back
void VypisPozpatku(const Seznam& s);  // back to front
void vypis_prvek(const Prvek& p);     // one entry of the two prints above
// Appends the text vypis_prvek prints for p.
void vykresli_prvek(const Prvek& p, std::string& kam);
// Replaces the value text of a node, cut at kMaxLen characters; its name stays in place.
void zmen_hodnotu(Prvek& p, const char* hodnota);

// Name to node, so that finding a name does not walk the list. A list whose names are
// unique (the variable store) finds each name at constant cost; if a name is inserted
// twice, the index keeps the node inserted first. The entries are kept in the order of
// insertion; a table of 8-byte slots (open addressing, linear probing, at most half full)
// points into them. A slot holds its entry's poradi + 1 in its low 32 bits (0: a free slot)
// and the name's 32-bit hash in its high 32, so that a probe reads a name only when the
// hashes agree, and growing the table reads only the table.
struct Rejstrik {
  struct Zaznam {
    Prvek* uzel;  // null once the node has been removed
  };
  // Both are written all over as soon as they grow, so big pages pay from a quarter of one on.
  template <class T>
  using Pameti = common::BigAllocator<T, common::ordinary_or_small(common::kBigPage / 4, 64)>;
  std::vector<Zaznam, Pameti<Zaznam>> zaznamy;  // by poradi: nodes inserted before
  std::vector<std::uint64_t, Pameti<std::uint64_t>> sloty;
  std::size_t pocet = 0;  // nodes indexed
};

// Attaches r to s, dropping whatever r indexed before, and indexes the nodes s already
// holds, oldest (back) first. InicializujSeznam detaches the index.
void pripoj(Seznam& s, Rejstrik& r);
// The hash an index files nazev under. The calls that take it let a caller who files or
// looks up one name several times compute it once.
std::uint32_t hash_jmena(const char* nazev);
// The poradi of the node named nazev (see Rejstrik), or kNenalezeno.
inline constexpr std::size_t kNenalezeno = static_cast<std::size_t>(-1);
std::size_t najdi(const Rejstrik& r, const char* nazev, std::uint32_t hash);
inline std::size_t najdi(const Rejstrik& r, const char* nazev) {
  return najdi(r, nazev, hash_jmena(nazev));
}
// Fetches the slot where a search for a name of this hash starts into the cache, ahead of
// the search.
void predem(const Rejstrik& r, std::uint32_t hash);
// Files p, a node of the indexed list, under its name (of this hash).
void zaindexuj(Rejstrik& r, Prvek* p, std::uint32_t hash);
// Files p as zaindexuj does if no node of its name is filed: then kNenalezeno. Else p is
// left out of the index, and out of its order of insertion, and the result is the poradi of
// the node filed under the name. One probe for what a search and a filing would do.
std::size_t zaindexuj_novy(Rejstrik& r, Prvek* p, std::uint32_t hash);

}  // namespace interp::inline INTERP_BUILD
