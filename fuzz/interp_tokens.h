// The interpreter's tokens as text, read by the whole lexer or by its automaton alone, so that
// the two can be held to the same stream: every token's kind, text, the text the parser tests
// it as, the line, column and block depth after it, then how the reading ended (its status and
// what it printed: a lexical error's message, the end of the input) and where in the input it
// stopped.
#pragma once

#include <string>
#include <string_view>

#include "common/run.h"
#include "lexer.h"
#include "state.h"

namespace interp {

inline std::string tokens_of(std::string_view src, bool by_automaton) {
  reset();
  std::string program(src);
  common::Input input = common::memory(program.data(), program.size());
  novy_vstup(input);
  std::string tokens, printed;
  const common::Sink sink{
      [](void* to, const char* data, size_t n) { static_cast<std::string*>(to)->append(data, n); },
      &printed};
  const int status = common::run(sink, [&] {
    // Every call reads at least one character or ends the run (after a lexical error, the
    // next call ends it), so the stream ends within as many tokens as the input has bytes.
    for (size_t i = 0; i <= src.size() + 2; ++i) {
      by_automaton ? token_automatem() : DalsiToken();
      tokens.append(kJmenaTypu[g.typTokenu]).append(" [").append(g.aktToken).append("] ");
      tokens.append(std::to_string(static_cast<int>(g.idTokenu))).append(" ");
      tokens.append(std::to_string(g.aktRadek)).append(":").append(std::to_string(g.aktSloupec));
      tokens.append(" ").append(std::to_string(g.zanoreni)).append("\n");
    }
    return -1;
  });
  tokens.append("status ").append(std::to_string(status)).append(" at ");
  tokens.append(std::to_string(input.pos - static_cast<size_t>(g.vstup.end - g.vstup.pos)));
  tokens.append("\n").append(printed);
  g.soubor = nullptr;
  g.vstup.in = nullptr;
  return tokens;
}

}  // namespace interp
