#pragma once
// The one data structure of the interpreter: a double-ended linked list of fixed-size
// records. The variable store, the recorded tokens, the postfix output, the operator stack
// and the evaluation stack are all such lists.
#include <cstdint>
#include <string>

namespace interp {

// Every text is a 255-byte field: at most 254 characters and the terminating NUL.
inline constexpr int kText = 255;
inline constexpr int kMaxLen = kText - 1;

// Gives back every node of every list at once (lists must be initialised again).
void UvolniPrvky();

// Copies src into a text field, cut at kMaxLen characters.
void KopirujText(char (&dst)[kText], const char* src);

struct Prvek {
  char nazev[kText];
  char hodnota[kText];
  std::int32_t scope;
  std::int32_t typ;
  Prvek* dalsi;      // toward the back
  Prvek* predchozi;  // toward the front
};

struct Seznam {
  Prvek* prvni;
  Prvek* posledni;
};

// The selector kde: 'z' is the front of a list, any other character its back.
void InicializujSeznam(Seznam& s);
int JePrazdny(const Seznam& s);  // 1 when empty, -1 when not
void VlozPrvek(Seznam& s, const char* nazev, const char* hodnota, int typ, int scope, char kde);
const char* CtiPrvek(const Seznam& s, char kde);  // "" when empty
int CtiTyp(const Seznam& s, char kde);            // 0 when empty
void OdeberPrvek(Seznam& s, char kde);
void VypisSeznam(const Seznam& s);    // front to back
void VypisPozpatku(const Seznam& s);  // back to front
void VypisPrvek(const Prvek& p);      // one entry of the two prints above
// Appends the text VypisPrvek prints for p.
void VykresliPrvek(const Prvek& p, std::string& kam);

}  // namespace interp
