// velt's tokens as text, read by the whole lexer or by its automaton alone, so that the two can
// be held to the same stream: every token's kind, text, number among the known texts and the
// line count after it, then how the reading ended (its status and what it printed, the trace
// lines of --debug and a message included) and where in the input it stopped.
#pragma once

#include <string>
#include <string_view>

#include "common/run.h"
#include "lexer.h"
#include "state.h"

namespace velt {

inline std::string tokens_of(std::string_view src, bool by_automaton) {
  reset_state();
  std::string program(src);
  common::Input input = common::memory(program.data(), program.size());
  common::attach(file, input);
  debug = 1;
  std::string tokens, printed;
  const common::Sink sink{
      [](void* to, const char* data, size_t n) { static_cast<std::string*>(to)->append(data, n); },
      &printed};
  const int status = common::run(sink, [&] {
    // Every byte read ends a token or makes a text longer, so the stream ends within about as
    // many tokens as the input has bytes.
    for (size_t i = 0; i <= src.size() + 1; ++i) {
      const char* text = by_automaton ? lex_by_automaton() : lex();
      tokens.append(TYPY_TOKENU[t.type]).append(" [").append(text).append("] ");
      tokens.append(std::to_string(t.known)).append(" ").append(std::to_string(radek));
      tokens.push_back('\n');
      if (file.eof && text[0] == '\0') return 0;
    }
    return -1;
  });
  tokens.append("status ").append(std::to_string(status)).append(" at ");
  tokens.append(std::to_string(input.pos - static_cast<size_t>(file.end - file.pos)));
  tokens.append("\n").append(printed);
  file.in = nullptr;
  return tokens;
}

}  // namespace velt
