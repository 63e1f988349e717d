/*
 * Keeps token texts, shared where sdileny finds one and otherwise claimed from the arena of texts,
 * and prints a token's --debug trace line.
 */
#include "lexer.h"

#include "automaton.h"
#include "state.h"
#include "token_texts.h"

namespace velt {

const char* const TYPY_TOKENU[10] = {"cislo",    "retezec",  "promenna", "klic_slovo", "komentar",
                                     "operator", "ukonznak", "blok",     "prirad",     "carka"};

const char* lex_by_automaton() { return automat(); }

const char* uloz(char* text, int n) {
  if (const char* s = sdileny(text, n)) return s;
  // The NUL and the n bytes are claimed together, so the next text is written past this one.
  text[n] = '\0';
  arena_take(texty, static_cast<size_t>(n) + 1);
  return text;
}

const char* ohlas() {
  common::out::ch('[');
  common::out::str(TYPY_TOKENU[t.type]);
  common::out::put("] ");
  common::out::str(t.text);
  common::out::ch('\n');
  return t.text;
}

}  // namespace velt
