// Shrinking a case on which a candidate differs from us: whole lines of the program go first,
// then tokens, then single bytes, then words of standard input, each removal kept only while
// the difference stays. The same pass serves both languages: it knows lines, blanks and bytes,
// not grammars.
#pragma once

#include <cstddef>
#include <functional>

#include "gen.h"

namespace conform {

struct Shrunk {
  Case smallest;
  size_t tries = 0;  // how many times still_fails was asked
};

// The smallest case reached from c (on which still_fails holds) with at most max_tries calls
// of still_fails.
Shrunk shrink(const Case& c, const std::function<bool(const Case&)>& still_fails, size_t max_tries);

}  // namespace conform
