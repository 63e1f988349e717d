#pragma once
#include "build.h"
// The token texts the parser tests. The lexer recognises them once per token, so the
// parser compares small numbers instead of texts: "end"_t names the text "end" at compile
// time, and a set of texts is a bit mask.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace interp::inline INTERP_BUILD {

enum class Tok : std::uint8_t {
  Jiny,  // any text the parser does not test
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

struct ZnamyText {
  std::string_view text;
  Tok tok;
};

inline constexpr ZnamyText kZname[] = {
    {"begin", Tok::Begin},
    {"end", Tok::End},
    {"if", Tok::If},
    {"then", Tok::Then},
    {"else", Tok::Else},
    {"endif", Tok::Endif},
    {"while", Tok::While},
    {"do", Tok::Do},
    {"done", Tok::Done},
    {"read", Tok::Read},
    {"write", Tok::Write},
    {"procedura", Tok::Procedura},
    {"identifikator", Tok::Identifikator},
    {"return", Tok::Return},
    {";", Tok::Strednik},
    {"=", Tok::Rovno},
    {"==", Tok::RovnaSe},
    {"(", Tok::LZavorka},
    {")", Tok::PZavorka},
    {",", Tok::Carka},
    {".", Tok::Tecka},
    {"!", Tok::Vykricnik},
    {"!=", Tok::Ruzne},
    {"&", Tok::And},
    {"|", Tok::Or},
    {"+", Tok::Plus},
    {"-", Tok::Minus},
    {"*", Tok::Krat},
    {"/", Tok::Deleno},
    {"<", Tok::Mensi},
    {"<=", Tok::MensiRovno},
    {">", Tok::Vetsi},
    {">=", Tok::VetsiRovno},
};

// Deliberately not constexpr and never defined: a constant evaluation that reaches it fails,
// so a misspelt "..."_t stops the compile (a throw would too, but not without exceptions).
void not_a_token_text_the_parser_tests();

consteval Tok operator""_t(const char* s, std::size_t n) {
  for (const ZnamyText& z : kZname)
    if (z.text == std::string_view(s, n)) return z.tok;
  not_a_token_text_the_parser_tests();
  return Tok::Jiny;
}

using Mnozina = std::uint64_t;
consteval Mnozina texty(std::initializer_list<Tok> toky) {
  Mnozina m = 0;
  for (Tok t : toky) m |= Mnozina{1} << static_cast<int>(t);
  return m;
}
inline bool V(Tok t, Mnozina m) { return (m >> static_cast<int>(t)) & 1; }

namespace detail {
// Candidates by first character: at most four known texts share one.
using Kandidati = std::array<std::array<std::uint8_t, 4>, 256>;
consteval Kandidati podle_prvniho_znaku() {
  Kandidati k{};
  for (std::uint8_t i = 0; i < std::size(kZname); ++i) {
    auto& radek = k[static_cast<unsigned char>(kZname[i].text[0])];
    int j = 0;
    while (radek[j] != 0) ++j;
    radek[j] = static_cast<std::uint8_t>(i + 1);
  }
  return k;
}
inline constexpr Kandidati kKandidati = podle_prvniho_znaku();

// The one-character texts, indexed by their character.
consteval std::array<Tok, 256> jedno_znakove() {
  std::array<Tok, 256> t{};
  for (const ZnamyText& z : kZname)
    if (z.text.size() == 1) t[static_cast<unsigned char>(z.text[0])] = z.tok;
  return t;
}
inline constexpr std::array<Tok, 256> kJednoZnakove = jedno_znakove();
}  // namespace detail

// The Tok of a token text of n characters.
inline Tok rozpoznej(const char* text, int n) {
  if (n == 1) return detail::kJednoZnakove[static_cast<unsigned char>(text[0])];
  if (n == 0 || n > 13) return Tok::Jiny;
  for (std::uint8_t i : detail::kKandidati[static_cast<unsigned char>(text[0])]) {
    if (i == 0) break;
    const std::string_view z = kZname[i - 1].text;
    if (static_cast<int>(z.size()) != n) continue;
    int k = 1;
    while (k < n && z[k] == text[k]) ++k;
    if (k == n) return kZname[i - 1].tok;
  }
  return Tok::Jiny;
}

}  // namespace interp::inline INTERP_BUILD
