// The lexer: a finite automaton of 21 named states, one token per call.
#pragma once

namespace velt {

// The longest token text; the next byte read into a full text ends the run.
inline constexpr int kMaxText = 4000;

// Reads the next token into t and returns t.text. At the end of the input it returns the text
// collected so far, and an empty text on every later call.
const char* lex();

// Prints a text and a newline.
void write(const char* text);

}  // namespace velt
