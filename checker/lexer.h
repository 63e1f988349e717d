// The lexer: a finite automaton of 21 named states, one token per call.
#pragma once

#include <cstdint>
#include <iterator>

namespace velt {

// The longest token text; the next byte read into a full text ends the run.
inline constexpr int kMaxText = 4000;

// The texts that the grammar compares tokens with. A token whose text is one of them, whatever
// its type, gets its index here in t.known, any other token 0, so that the grammar compares a
// number where it would compare texts.
inline constexpr const char* kKnownTexts[] = {
    nullptr, "{",  "}",  "(",  ")",    ";",    ",",     "!",     "-",       "+",
    "*",     "/",  "%",  "^",  "<",    ">",    "=",     "<=",    ">=",      "<>",
    "&&",    "||", ":=", "if", "read", "else", "while", "write", "function"};

// Never defined: reached only for a text that is not known, where it is no constant, so that
// such a use does not compile.
void not_a_known_text();

// The index of a text among kKnownTexts; a text that is not there does not compile.
consteval int32_t known_text(const char* text) {
  for (int32_t i = 1; i < static_cast<int32_t>(std::size(kKnownTexts)); ++i) {
    const char* a = kKnownTexts[i];
    const char* b = text;
    while (*a != '\0' && *a == *b) ++a, ++b;
    if (*a == *b) return i;
  }
  not_a_known_text();
  return 0;
}

// Reads the next token into t and returns t.text. At the end of the input it returns the text
// collected so far, and an empty text on every later call.
const char* lex();

// Prints a text and a newline.
void write(const char* text);

}  // namespace velt
