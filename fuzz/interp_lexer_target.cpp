// The interpreter's fast path against its automaton on arbitrary input: the fast path must take
// only what the automaton would take, the same way (tokens_of in interp_tokens.h says what is
// compared).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "interp_tokens.h"
#include "sink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view src(reinterpret_cast<const char*>(data), size);
  fuzz::require(interp::tokens_of(src, false) == interp::tokens_of(src, true),
                "the fast path reads the tokens the automaton reads");
  return 0;
}
