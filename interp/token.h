#pragma once
// The token texts the parser tests. The lexer recognises them once per token, so the parser
// compares small numbers instead of texts: "end"_t names the text "end" at compile time (a
// misspelt text does not compile), and a set of texts is a bit mask.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "build.h"
#include "common/known_texts.h"

namespace interp::inline INTERP_BUILD {

inline constexpr common::KnownTexts<33> kZnameTexty{
    std::array<std::string_view, 33>{"begin",
                                     "end",
                                     "if",
                                     "then",
                                     "else",
                                     "endif",
                                     "while",
                                     "do",
                                     "done",
                                     "read",
                                     "write",
                                     "procedura",
                                     "identifikator",
                                     "return",
                                     ";",
                                     "=",
                                     "==",
                                     "(",
                                     ")",
                                     ",",
                                     ".",
                                     "!",
                                     "!=",
                                     "&",
                                     "|",
                                     "+",
                                     "-",
                                     "*",
                                     "/",
                                     "<",
                                     "<=",
                                     ">",
                                     ">="}};

// A text's number among kZnameTexty, in the same order (ORDER kZnameTexty); Jiny for any text
// the parser does not test. Code names a text as "end"_t, which a misspelling does not pass.
enum class Tok : std::uint8_t {
  Jiny,
  Begin,
  End,
  If,
  Then,
  Else,
  Endif,
  While,
  Do,
  Done,
  Read,
  Write,
  Procedura,
  Identifikator,
  Return,
  Strednik,
  Rovno,
  RovnaSe,
  LZavorka,
  PZavorka,
  Carka,
  Tecka,
  Vykricnik,
  Ruzne,
  And,
  Or,
  Plus,
  Minus,
  Krat,
  Deleno,
  Mensi,
  MensiRovno,
  Vetsi,
  VetsiRovno,
};
static_assert(static_cast<int>(Tok::VetsiRovno) == 33 &&
              kZnameTexty.number(">=") == static_cast<int>(Tok::VetsiRovno));

consteval Tok operator""_t(const char* s, std::size_t n) {
  return static_cast<Tok>(kZnameTexty.number(std::string_view(s, n)));
}

using Mnozina = common::TextSet;
consteval Mnozina texty(std::initializer_list<Tok> toky) {
  Mnozina m = 0;
  for (Tok t : toky) m |= Mnozina{1} << static_cast<int>(t);
  return m;
}
inline bool V(Tok t, Mnozina m) { return common::in(m, static_cast<int>(t)); }

// The Tok of a token text of n characters.
inline Tok rozpoznej(const char* text, int n) {
  return static_cast<Tok>(kZnameTexty.find(text, static_cast<std::size_t>(n)));
}

// The Tok of each one-character text, by its character.
inline constexpr std::array<Tok, 256> kJednoZnakove = [] {
  std::array<Tok, 256> t{};
  for (int c = 0; c < 256; ++c) {
    const char text[1] = {static_cast<char>(c)};
    t[c] = static_cast<Tok>(kZnameTexty.find(text, 1));
  }
  return t;
}();

}  // namespace interp::inline INTERP_BUILD
