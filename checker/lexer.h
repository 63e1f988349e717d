// The lexer: one token per call into t. The automaton of named states (automaton.cpp) is the
// whole description of the tokens; a fast path in front of it (fast_path.cpp) takes the
// commonest tokens whole, and only those it can prove the automaton would take the same way.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/known_texts.h"

namespace velt {

// The longest token text; the next byte read into a full text ends the run.
inline constexpr int kMaxText = 4000;

// Token kinds, in the order of their printed names (TYPY_TOKENU).
enum Typ : int32_t {
  kCislo,      // a number: -5, 12.5
  kRetezec,    // a string, without its quotes
  kPromenna,   // a variable, without its dollar signs
  kKlicSlovo,  // an identifier: keywords and function names alike
  kKomentar,   // no token has it: comments are skipped
  kOperator,
  kUkonznak,  // ;
  kBlok,      // { }
  kPrirad,    // :=
  kCarka,     // ,
};
extern const char* const TYPY_TOKENU[10];

// The texts the grammar compares tokens with. A token whose text is one of them, whatever its
// kind, gets its number in t.known, any other token 0.
inline constexpr common::KnownTexts<28> kZnameTexty{std::array<std::string_view, 28>{
    "{",  "}",  "(",  ")",    ";",    ",",     "!",     "-",       "+",  "*",
    "/",  "%",  "^",  "<",    ">",    "=",     "<=",    ">=",      "<>", "&&",
    "||", ":=", "if", "read", "else", "while", "write", "function"}};

// Reads the next token into t and returns t.text. At the end of the input it returns the text
// collected so far, and an empty text on every later call.
const char* lex();

// The automaton alone, without the fast path in front of it: for the tests and the fuzz target
// that hold the two to the same tokens.
const char* lex_by_automaton();

}  // namespace velt
