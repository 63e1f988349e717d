// The interpreter's tokens as text (fuzz::token_stream), read by the whole lexer or by its
// automaton alone: every token's kind, text, the text the parser tests it as, and the line,
// column and block depth after it; the reading ends at the end of the input (which prints
// "Konec souboru.") or at the token after a lexical error.
#pragma once

#include <string>
#include <string_view>

#include "lexer.h"
#include "state.h"
#include "token_stream.h"

namespace interp {

inline std::string tokens_of(std::string_view src, bool by_automaton) {
  const auto start = [](common::Input& input) -> common::Source& {
    reset();
    novy_vstup(input);
    return g.vstup;
  };
  return fuzz::token_stream(src, start, [by_automaton](std::string& tokens) {
    by_automaton ? token_automatem() : DalsiToken();
    tokens.append(kJmenaTypu[g.typTokenu]).append(" [").append(g.aktToken).append("] ");
    tokens.append(std::to_string(static_cast<int>(g.idTokenu))).append(" ");
    tokens.append(std::to_string(g.aktRadek)).append(":").append(std::to_string(g.aktSloupec));
    tokens.append(" ").append(std::to_string(g.zanoreni)).append("\n");
    return true;
  });
}

}  // namespace interp
