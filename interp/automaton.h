#pragma once
// The automaton of the interpreter's tokens, one character at a time: the whole description of
// the tokens, and the reference the fast path in front of it is held to.
#include <cstdint>

#include "build.h"
#include "common/bytes.h"
#include "lexer.h"

namespace interp::inline INTERP_BUILD {

// The states, numbered as the lexer has always numbered them (there is no state 10), with
// their printed names in the same order (kJmenaStavu).
enum class StavAutomatu : std::int32_t {
  Mezi = 0,               // between tokens
  Dolar = 1,              // after "$"
  DolarPodtrzitko = 2,    // after "$_"
  Podtrzitko = 3,         // after a leading "_"
  CisloTecka = 4,         // after digits and "."
  Exponent = 5,           // after the "E" of an exponent
  ZnamenkoExponentu = 6,  // after the exponent's sign
  Retezec = 7,            // inside a string
  ZpetneLomitko = 8,      // after a backslash in a string
  Komentar = 9,           // a line comment
  BlokovyKomentar = 11,   // a block comment
  KomentarZavorka = 12,   // a block comment after "]"
  Hotovo = 13,            // a one- or two-character token is complete
  Slovo = 14,             // a word
  Cislice = 15,           // the digits of a number
  SlovoE = 16,            // a word that began with "E" or "e"
  SlovoECislice = 17,     // "E" or "e" followed by digits
  Srovnani = 18,          // after "!", "<", ">" or "="
  Promenna = 19,          // a variable name
  DesetinneCislice = 20,  // the digits after the point
  CisliceExponentu = 21,  // the digits of the exponent
  Tecka = 22,             // after a leading "."
};
extern const char* const kJmenaStavu[23];  // "" for 10

// The operators that are always a token of one character.
inline constexpr common::ByteSet kJednoznakove("%&()*+,-/{|}");

// What one step does with the character: sber collects it into the token (giving the token a
// type, when the row names one, and moving to a state), prejdi moves to a state without it,
// dokonci completes the token before it (the character is read again by the next call),
// chyba raises a lexical error.
enum class Akce : std::uint8_t { Sber, Prejdi, Dokonci, Chyba };
struct Krok {
  StavAutomatu dalsi;
  Akce akce;
  std::int32_t typ;  // the token's type from this step on; 0: as it was
};
constexpr Krok sber(StavAutomatu s, std::int32_t typ = 0) { return {s, Akce::Sber, typ}; }
constexpr Krok prejdi(StavAutomatu s) { return {s, Akce::Prejdi, 0}; }
constexpr Krok dokonci(std::int32_t typ = 0) { return {StavAutomatu::Mezi, Akce::Dokonci, typ}; }
constexpr Krok chyba() { return {StavAutomatu::Mezi, Akce::Chyba, 0}; }

// The transition table, a case per state, a row per character or class of characters.
constexpr Krok prechod(StavAutomatu s, unsigned char c) {
  using S = StavAutomatu;
  using common::digit, common::letter, common::name_byte;
  switch (s) {
    case S::Mezi:
      switch (c) {
        case '\t':
        case '\n':
        case ' ': return prejdi(S::Mezi);
        case '!':
        case '<':
        case '>': return sber(S::Srovnani, kOperator);
        case '=': return sber(S::Srovnani, kPrirazeni);
        case '"': return sber(S::Retezec, kRetezec);
        case '#': return prejdi(S::Komentar);
        case '$': return sber(S::Dolar);
        case ';': return sber(S::Hotovo, kStrednik);
        case '.': return sber(S::Tecka);
        case 'E':
        case 'e': return sber(S::SlovoE);
        case '_': return sber(S::Podtrzitko);
        default: break;
      }
      if (kJednoznakove(c)) return sber(S::Hotovo, kOperator);
      if (digit(c)) return sber(S::Cislice, kCislo);
      if (letter(c)) return sber(S::Slovo);
      return chyba();  // control characters (carriage return included), ' : ? @ [ \ ] ^ ` ~,
                       // 127..255
    case S::Dolar:
      if (letter(c)) return sber(S::Promenna);
      return c == '_' ? sber(S::DolarPodtrzitko) : chyba();
    case S::DolarPodtrzitko: return name_byte(c) ? sber(S::Promenna) : chyba();
    case S::Podtrzitko: return name_byte(c) ? sber(S::Slovo) : chyba();
    case S::CisloTecka: return digit(c) ? sber(S::DesetinneCislice) : chyba();
    case S::Exponent:
      if (c == '+' || c == '-') return sber(S::ZnamenkoExponentu);
      return digit(c) ? sber(S::CisliceExponentu) : chyba();
    case S::ZnamenkoExponentu: return digit(c) ? sber(S::CisliceExponentu) : chyba();
    case S::Retezec:
      if (c == '"') return sber(S::Hotovo, kRetezec);
      return c == '\\' ? sber(S::ZpetneLomitko) : sber(S::Retezec);
    case S::ZpetneLomitko: return sber(S::Retezec);  // whatever it is
    case S::Komentar: return prejdi(c == '\n' ? S::Mezi : S::Komentar);
    case S::BlokovyKomentar: return prejdi(c == ']' ? S::KomentarZavorka : S::BlokovyKomentar);
    case S::KomentarZavorka:
      if (c == '.') return prejdi(S::Mezi);
      return prejdi(c == ']' ? S::KomentarZavorka : S::BlokovyKomentar);
    case S::Hotovo: return dokonci();
    case S::Slovo: return name_byte(c) ? sber(S::Slovo) : dokonci(kSlovo);
    case S::Cislice:
      if (digit(c)) return sber(S::Cislice, kCislo);
      if (c == '.') return sber(S::CisloTecka, kCislo);
      return c == 'E' ? sber(S::Exponent, kCislo) : dokonci();  // after digits only an upper-case E
    case S::SlovoE:
      if (c == '+' || c == '-') return sber(S::ZnamenkoExponentu, kCislo);
      if (digit(c)) return sber(S::SlovoECislice, kSlovo);
      return letter(c) || c == '_' ? sber(S::Slovo, kSlovo) : dokonci(kSlovo);
    case S::SlovoECislice:
      if (digit(c)) return sber(S::SlovoECislice);
      return letter(c) || c == '_' ? sber(S::Slovo) : dokonci(kSlovo);
    case S::Srovnani: return c == '=' ? sber(S::Hotovo, kOperator) : dokonci();
    case S::Promenna: return name_byte(c) ? sber(S::Promenna) : dokonci(kPromenna);
    case S::DesetinneCislice:
      if (digit(c)) return sber(S::DesetinneCislice);
      return c == 'E' ? sber(S::Exponent) : dokonci(kCislo);
    case S::CisliceExponentu: return digit(c) ? sber(S::CisliceExponentu) : dokonci(kCislo);
    case S::Tecka:
      if (digit(c)) return sber(S::DesetinneCislice);
      return c == '[' ? prejdi(S::BlokovyKomentar) : dokonci(kTecka);
  }
  return chyba();
}

// DalsiZnak: the next character, from the push-back slot if it holds one (a character read
// again from the slot is not counted again). At the end of the program file the run ends.
unsigned char DalsiZnak();

// The automaton's steps from wherever it stands to the end of the next token, which it leaves
// in the state record; false after a lexical error, which it reports.
bool automat();

}  // namespace interp::inline INTERP_BUILD
