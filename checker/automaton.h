// The automaton of velt's tokens, one byte at a time: the reference the fast path is held to.
#pragma once

#include <cstdint>

#include "common/bytes.h"
#include "lexer.h"

namespace velt {

// The states, in the order of their printed names (STAVY). In a final state (the names ending
// in F), a byte that cannot continue the token ends it instead of being an error.
enum Stav : uint8_t {
  qS,            // start: between tokens, skipping blanks
  qS1,           // inside a string
  qS2,           // inside a string, after a backslash
  qD2,           // after the decimal point; a digit must follow
  qV1,           // after the opening dollar sign
  qV2,           // inside a variable name
  qR1,           // inside an identifier, after an underscore
  qC1,           // inside a line comment
  qC2,           // inside a block comment
  qC3,           // inside a block comment, after one closing bracket
  qC4,           // after the opening bracket of a comment
  qO1,           // after an ampersand
  qO2,           // after a vertical bar
  qO3,           // after a colon
  qF,            // final: the token is complete, the next byte ends it
  qR1F,          // final: inside an identifier
  qD1D3F,        // final: integer digits
  qD1F,          // final: after a sign
  qO3O4F,        // final: after a less-than sign
  qO3F,          // final: after a greater-than sign
  qD2F,          // final: fraction digits
  nedefinovany,  // no transition enters it
};
extern const char* const STAVY[22];

// The lexical errors, each raised in the states named; the text shown ends with the offending
// byte.
inline constexpr const char* E1 = "LEX: Spatny symbol na radku %i pobliz '%s'.\n";  // qS
inline constexpr const char* E2 =                                                   // qD2
    "LEX: Spatny symbol na radku %i. Ocekavana cislice pobliz '%s'.\n";
inline constexpr const char* E3 =  // qV1, qR1
    "LEX: Spatny symbol na radku %i. Ocekavano [a-zA-Z0-9_] pobliz '%s'.\n";
inline constexpr const char* E4 =  // qV2
    "LEX: Spatny symbol na radku %i. Ocekavano [a-zA-Z0-9_$] pobliz '%s'.\n";
inline constexpr const char* E5 =  // qC4
    "LEX: Spatny symbol na radku %i. Ocekavano '>' nebo '[' pobliz '%s'.\n";
inline constexpr const char* E6 = "LEX: Spatny symbol na radku %i. Ocekavano '&' pobliz '%s'.\n";
inline constexpr const char* E7 = "LEX: Spatny symbol na radku %i. Ocekavano '|' pobliz '%s'.\n";
inline constexpr const char* E8 = "LEX: Spatny symbol na radku %i. Ocekavano '=' pobliz '%s'.\n";

// The bytes that are a whole token alone.
inline constexpr common::ByteSet kJednoznak("!%()*,/;=^{}");

// What the automaton does with one byte in one state.
struct Prechod {
  Stav dalsi;
  bool zahod;         // the byte belongs to no text (a quote, a dollar sign, a comment, a blank)
  bool konec;         // the byte is the lookahead of a complete token
  const char* chyba;  // the lexical error it raises, or null
};
constexpr Prechod dal(Stav s) { return {s, false, false, nullptr}; }
constexpr Prechod zahod(Stav s) { return {s, true, false, nullptr}; }
constexpr Prechod konec() { return {qF, false, true, nullptr}; }
constexpr Prechod chyba(const char* e) { return {nedefinovany, false, false, e}; }

// The transition table, a case per state: dal appends the byte to the token's text, zahod
// drops it, konec ends the token before it, chyba raises an error. Bytes 128..255 are in no
// class, so they take the "any other byte" row of every state.
constexpr Prechod prechod(Stav s, unsigned char c) {
  using common::digit, common::letter, common::name_byte;
  switch (s) {
    case qS:
      if (common::blank(c)) return zahod(qS);
      if (kJednoznak(c)) return dal(qF);
      if (digit(c)) return dal(qD1D3F);
      if (letter(c)) return dal(qR1F);
      switch (c) {
        case '"': return zahod(qS1);
        case '$': return zahod(qV1);
        case '&': return dal(qO1);
        case '+':
        case '-': return dal(qD1F);
        case ':': return dal(qO3);
        case '<': return dal(qO3O4F);
        case '>': return dal(qO3F);
        case '[': return zahod(qC4);
        case '|': return dal(qO2);
        default: return chyba(E1);
      }
    case qS1:
      if (c == '\\') return zahod(qS2);
      if (c == '"') return zahod(qF);
      return dal(qS1);          // a newline too
    case qS2: return dal(qS1);  // the escaped byte, whatever it is
    case qD2: return digit(c) ? dal(qD2F) : chyba(E2);
    case qV1: return name_byte(c) ? dal(qV2) : chyba(E3);
    case qV2:
      if (name_byte(c)) return dal(qV2);
      return c == '$' ? zahod(qF) : chyba(E4);
    case qR1:
      if (letter(c) || digit(c)) return dal(qR1F);
      return c == '_' ? dal(qR1) : chyba(E3);
    case qC1: return zahod(c == '\n' ? qS : qC1);
    case qC2: return zahod(c == ']' ? qC3 : qC2);
    case qC3:
      if (c == ']') return zahod(qS);
      if (c == '\t' || c == '\n' || common::printable(c)) return zahod(qC2);
      return zahod(qC3);  // control bytes and 127..255 keep the comment ready to close
    case qC4:
      if (c == '>') return zahod(qC1);
      return c == '[' ? zahod(qC2) : chyba(E5);
    case qO1: return c == '&' ? dal(qF) : chyba(E6);
    case qO2: return c == '|' ? dal(qF) : chyba(E7);
    case qO3: return c == '=' ? dal(qF) : chyba(E8);
    case qF: return konec();
    case qR1F:
      if (letter(c) || digit(c)) return dal(qR1F);
      return c == '_' ? dal(qR1) : konec();
    case qD1D3F:
      if (digit(c)) return dal(qD1D3F);
      return c == '.' ? dal(qD2) : konec();
    case qD1F: return digit(c) ? dal(qD1D3F) : konec();
    case qO3O4F: return c == '=' || c == '>' ? dal(qF) : konec();
    case qO3F: return c == '=' ? dal(qF) : konec();
    case qD2F: return digit(c) ? dal(qD2F) : konec();
    case nedefinovany: break;
  }
  return chyba(E1);
}

// The kind of a token whose first byte of text enters state s (typ: its kind so far, which
// no rule changes for the other states).
constexpr int32_t typ_prvniho(Stav s, unsigned char c, int32_t typ) {
  switch (s) {
    case qS1: return kRetezec;
    case qD1D3F:
    case qD1F: return kCislo;
    case qV2: return kPromenna;
    case qR1F: return kKlicSlovo;
    case qO1:
    case qO2:
    case qO3:
    case qO3O4F:
    case qO3F: return kOperator;
    case qF:
      return c == ',' ? kCarka : c == ';' ? kUkonznak : c == '{' || c == '}' ? kBlok : kOperator;
    default: return typ;
  }
}

// One token from the current position, byte by byte from qS: every token the fast path leaves
// (and all of them when it is switched off).
const char* automat();

}  // namespace velt
