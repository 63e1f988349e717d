// velt's tokens as text (fuzz::token_stream), read by the whole lexer or by its automaton
// alone: every token's kind, text, number among the known texts and the line count after it,
// with the trace lines of --debug among what it printed.
#pragma once

#include <string>
#include <string_view>

#include "lexer.h"
#include "state.h"
#include "token_stream.h"

namespace velt {

inline std::string tokens_of(std::string_view src, bool by_automaton) {
  const auto start = [](common::Input& input) -> common::Source& {
    reset_state();
    common::attach(file, input);
    debug = 1;
    return file;
  };
  return fuzz::token_stream(src, start, [by_automaton](std::string& tokens) {
    const char* text = by_automaton ? lex_by_automaton() : lex();
    tokens.append(TYPY_TOKENU[t.type]).append(" [").append(text).append("] ");
    tokens.append(std::to_string(t.known)).append(" ").append(std::to_string(radek)).append("\n");
    return !(file.eof && text[0] == '\0');
  });
}

}  // namespace velt
