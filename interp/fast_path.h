// The fast path. Between tokens, most tokens are a run that the automaton's steps would only
// collect and then end on the character after it: an operator or ";", a word, a variable, a
// number, a string without escapes. When such a token and the character after it lie in the
// read block and the token fits its 254 characters, it is taken here in one pass, with the
// effect the steps would have had: the same text, length and type in the state record, the
// character after it read (and counted) into the push-back slot, the automaton still between
// tokens. Anything else (a token at the end of the block or at its length limit, an error, a
// word that begins with "E" and a sign) is left untouched for the automaton from its first
// character; the blanks and comments before it are taken here, as the automaton would take
// them. A unit test and a fuzz target feed both the same bytes and compare their tokens.
//
// Why it is shaped this way. `perf report` on the dense 100 MB program (a token of two bytes on
// average) with the automaton's steps alone: DalsiToken 64 % of the time, collecting characters
// one at a time 8 %, memmove 4 %, about 140 instructions a token; a quarter of the lexer's time
// was one load, the 16-byte copy of a token whose bytes had been stored one by one a moment
// before (the load waits for the stores). Now:
// - one table of first characters picks the kind of token, one scan finds its end, and it is
//   copied into aktToken in fixed 16-byte moves (the last one overlapping, never past the
//   field; a short token at the block's very end a byte at a time), with no library call;
// - the blanks and comments before a token are taken by a part of their own, which writes the
//   read position and the counters back itself, so that the token's part holds only the token
//   and saves two registers of six; a line comment's end is found eight bytes at a time;
// - the column is not counted per character but computed as the distance from the start of
//   the line;
// - the text the parser tests (idTokenu) is named from the first character for all but words
//   and two-character operators, which are looked up once the text is in place.
// What is left is mostly the jump on the kind of token, whose target the processor cannot
// predict in such a program (a quarter of the lexer's samples). Link-time optimisation was 3 %
// faster but g++ 12 then warns, falsely, of a memcpy that -Werror stops; -O2 and clang 14 were
// slower. The trace build prints nothing per character, so both builds take this path.
#pragma once
#include <bit>
#include <cstring>
#include <string_view>

#include "automaton.h"
#include "build.h"
#include "common/switches.h"
#include "state.h"

namespace interp::inline INTERP_BUILD {

// The builds with events read every token through the automaton, which tells its states.
inline constexpr bool kFastLexer = common::kFastLexer && EVENTS == 0;

// Only the lexer includes this; the helpers are its own.
namespace fast_path {

inline bool bila(unsigned char c) { return common::blank(c); }
inline bool neni_konec_retezce(unsigned char c) { return c != '"' && c != '\\' && c != '\n'; }

// The first newline in [p, e), or e. Eight bytes at a time rather than through memchr: a call
// here would cost every token the registers saved around it.
inline const unsigned char* konec_radku(const unsigned char* p, const unsigned char* e) {
  constexpr std::uint64_t k01 = 0x0101010101010101u, k80 = 0x8080808080808080u;
  if constexpr (std::endian::native == std::endian::little) {
    for (; e - p >= 8; p += 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      w ^= k01 * '\n';
      // The lowest byte of w that is zero sets the lowest bit found.
      if (const std::uint64_t z = (w - k01) & ~w & k80; z != 0) return p + std::countr_zero(z) / 8;
    }
  }
  while (p < e && *p != '\n') ++p;
  return p;
}

// The kind of token a character begins, from the automaton's own first step on it.
enum Zacatek : unsigned char {
  kZJiny,  // none the fast path takes: the automaton takes it
  kZStrednik,
  kZOperator,  // always one character
  kZSrovnani,  // "!", "<", ">", "=", alone or followed by "="
  kZRetezec,
  kZPromenna,
  kZCislo,
  kZSlovo,
  kZSlovoE,  // "E" or "e": a word unless a sign follows
};
inline constexpr auto kZacatky = [] {
  using S = StavAutomatu;
  struct {
    unsigned char t[256];
  } k{};
  for (int c = 0; c < 256; ++c) {
    const Krok krok = prechod(S::Mezi, static_cast<unsigned char>(c));
    if (krok.akce != Akce::Sber) continue;
    switch (krok.dalsi) {
      case S::Hotovo: k.t[c] = krok.typ == kStrednik ? kZStrednik : kZOperator; break;
      case S::Srovnani: k.t[c] = kZSrovnani; break;
      case S::Retezec: k.t[c] = kZRetezec; break;
      case S::Dolar: k.t[c] = kZPromenna; break;
      case S::Cislice: k.t[c] = kZCislo; break;
      case S::Slovo: k.t[c] = kZSlovo; break;
      case S::SlovoE: k.t[c] = kZSlovoE; break;
      default: break;  // "_" and "." begin tokens the automaton takes
    }
  }
  return k;
}();

// The blanks and comments from the read position on, as the automaton would take them (states
// Mezi, Komentar, Tecka, BlokovyKomentar and KomentarZavorka): the read position and the counters
// are brought up to date, and the first character of the next token returned, or null when the
// block ends first (the automaton takes what is left).
inline const unsigned char* preskoc_bile(common::Source& v, const unsigned char* e) {
  const unsigned char* p = v.buf + v.pos;
  const unsigned char* const zacatek = p;
  const unsigned char* zacatekRadku = nullptr;  // just after the last newline taken here
  std::int64_t radky = 0;
  for (; p < e; ++p) {
    if (*p == '\n') {
      ++radky;
      zacatekRadku = p + 1;
    } else if (*p == '#') {  // a line comment, up to the newline that ends it
      const unsigned char* q = konec_radku(p, e);
      if (q == e) break;
      p = q - 1;
    } else if (*p == '.' && e - p >= 2 && p[1] == '[') {  // a block comment, up to "]."
      const unsigned char* q = p + 2;
      std::int64_t r = 0;
      const unsigned char* radek = nullptr;
      while (q < e && !(*q == '.' && q[-1] == ']' && q - p > 2)) {
        if (*q == '\n') ++r, radek = q + 1;
        ++q;
      }
      if (q == e) break;
      radky += r;
      if (radek != nullptr) zacatekRadku = radek;
      p = q;
    } else if (!bila(*p)) {
      break;
    }
  }
  v.pos = p - v.buf;
  g.aktRadek += radky;
  g.aktSloupec = zacatekRadku != nullptr ? p - zacatekRadku : g.aktSloupec + (p - zacatek);
  if (p == e || *p == '#' || (*p == '.' && e - p >= 2 && p[1] == '[')) return nullptr;
  return p;
}

}  // namespace fast_path

// The next token when the fast path can take it whole, as the automaton's steps would, with the
// same effect on the state record; false when it leaves the token to the automaton, having
// taken only the blanks and comments before it.
[[gnu::always_inline]] inline bool fast_token() {
  using namespace fast_path;
  if (g.stav != StavAutomatu::Mezi) return false;
  common::Source& v = g.vstup;
  const unsigned char* const e = v.buf + v.end;
  unsigned char c = g.vracenyZnak;  // a character in the slot was counted when it was read
  const unsigned char* r;           // the token's characters after its first
  if (c != 0 && !bila(c)) {
    r = v.buf + v.pos;
  } else {
    g.vracenyZnak = 0;
    const unsigned char* p = preskoc_bile(v, e);
    if (p == nullptr) return false;
    c = *p;
    r = p + 1;
  }

  const unsigned char* t = r;  // where the token ends
  std::int32_t typ;
  // Which text the parser tests it is: known here for all but words and the two-character
  // operators, which are looked up once the text is in place.
  constexpr Tok kVyhledej = static_cast<Tok>(0xFF);  // no Tok has this value
  Tok id = Tok::Jiny;
  switch (kZacatky.t[c]) {
    case kZStrednik:
      typ = kStrednik;
      id = ";"_t;
      break;
    case kZOperator:
      typ = kOperator;
      id = kJednoZnakove[c];
      break;
    case kZSrovnani:
      typ = c == '=' ? kPrirazeni : kOperator;
      id = kJednoZnakove[c];
      if (t < e && *t == '=') {
        typ = kOperator;
        id = kVyhledej;
        ++t;
      }
      break;
    case kZRetezec:
      while (t < e && neni_konec_retezce(*t)) ++t;
      if (t == e || *t != '"') return false;
      ++t;
      typ = kRetezec;
      break;
    case kZPromenna:
      if (t == e || !common::letter(*t)) return false;
      while (t < e && common::name_byte(*t)) ++t;
      typ = kPromenna;
      break;
    case kZCislo: {
      // digits ["." digits] ["E" ["+" | "-"] digits]; a point or an E without the digits
      // it needs is an error, left for the automaton to report
      const auto cislice_za = [&t, e] {
        if (t == e || !common::digit(*t)) return false;
        while (t < e && common::digit(*t)) ++t;
        return true;
      };
      cislice_za();
      if (t < e && *t == '.' && (++t, !cislice_za())) return false;
      if (t < e && *t == 'E') {
        ++t;
        if (t < e && (*t == '+' || *t == '-')) ++t;
        if (!cislice_za()) return false;
      }
      typ = kCislo;
      break;
    }
    case kZSlovoE:
      // "E" or "e" and a sign begin a number (or an error), left for the automaton; a word
      // that begins with them is otherwise an ordinary word.
      if (t < e && (*t == '+' || *t == '-')) return false;
      [[fallthrough]];
    case kZSlovo:
      while (t < e && common::name_byte(*t)) ++t;
      typ = kSlovo;
      id = kVyhledej;
      break;
    default: return false;  // "_", ".", an error: the automaton
  }
  const int n = static_cast<int>(t - r) + 1;
  if (t == e || n > kMaxLen) return false;  // for the automaton, from its first character

  char* kam = g.aktToken;
  kam[0] = static_cast<char>(c);
  // In fixed 16-byte moves (the last one overlapping), never writing past the text's end
  // unless 16 bytes after its start are still the field's; a library call here would cost
  // every token the registers saved around it. Only a short token at the block's very end is
  // copied a byte at a time.
  const std::size_t m = static_cast<std::size_t>(n - 1);  // the characters after the first
  if (m >= 16) {
    for (std::size_t i = 0; i + 16 < m; i += 16) std::memcpy(kam + 1 + i, r + i, 16);
    std::memcpy(kam + 1 + m - 16, r + m - 16, 16);
  } else if (e - r >= 16) {
    std::memcpy(kam + 1, r, 16);
  } else {
    for (std::size_t i = 0; i < m; ++i) {
      kam[1 + i] = static_cast<char>(r[i]);
      asm("");  // not a memcpy call either
    }
  }
  kam[n] = '\0';
  // No token taken here holds a newline; the character after it may be one.
  const std::int64_t od = v.pos;
  v.pos = t + 1 - v.buf;
  if (*t == '\n') {
    ++g.aktRadek;
    g.aktSloupec = 0;
  } else {
    g.aktSloupec += v.pos - od;
  }
  g.vracenyZnak = *t;
  g.typTokenu = typ;
  g.delka = n;
  g.idTokenu = id == kVyhledej ? rozpoznej(kam, n) : id;
  return true;
}

}  // namespace interp::inline INTERP_BUILD
