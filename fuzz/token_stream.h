// A lexer's tokens as text, so that two ways of reading the same input (a fast path and its
// automaton) can be held to the same stream: the line that `next` writes for each token, then
// how the reading ended (its status, and everything it printed: trace lines, a message) and how
// far into the input it got.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/input.h"
#include "common/out.h"
#include "common/run.h"

namespace fuzz {

// start(input) makes a fresh run read input and returns its reader; next(tokens) reads one
// token, writes its line, and says whether the input goes on.
template <class Start, class Next>
std::string token_stream(std::string_view src, Start start, Next next) {
  std::string program(src);
  common::Input input = common::memory(program.data(), program.size());
  common::Source& reader = start(input);
  std::string tokens, printed;
  const int status = common::run(common::string_sink(printed), [&] {
    // Every token reads at least one byte or ends the reading, so it ends within as many tokens
    // as the input has bytes.
    for (std::size_t i = 0; i <= src.size() + 2; ++i)
      if (!next(tokens)) return 0;
    return -1;
  });
  tokens.append("status ").append(std::to_string(status)).append(" at ");
  tokens.append(std::to_string(input.pos - static_cast<std::size_t>(reader.end - reader.pos)));
  tokens.append("\n").append(printed);
  reader.in = nullptr;  // input ends here
  return tokens;
}

}  // namespace fuzz
