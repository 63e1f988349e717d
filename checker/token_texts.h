// Where the lexer keeps token texts for the rest of the run: a text the grammar compares with
// and every one-byte text are shared, and the rest go to the arena of texts (the fast path
// also lets a name met lately share the text stored for it). Each of these sets t.known.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "lexer.h"
#include "state.h"

namespace velt {

// Every one-byte text, so that such tokens take no arena memory, and its number among the
// texts the grammar compares with.
struct Znaky {
  char text[256][2];
  int8_t known[256];
};
inline constexpr Znaky kZnaky = [] {
  Znaky k{};
  for (int c = 0; c < 256; ++c) {
    k.text[c][0] = static_cast<char>(c);
    k.known[c] = static_cast<int8_t>(kZnameTexty.find(k.text[c], 1));
  }
  return k;
}();

inline const char* jeden_znak(unsigned char c) {
  t.known = kZnaky.known[c];
  return kZnaky.text[c];
}

// A shared text of the n bytes at s, or null; t.known either way.
inline const char* sdileny(const char* s, int n) {
  if (n <= 1) return n == 0 ? (t.known = 0, "") : jeden_znak(static_cast<unsigned char>(s[0]));
  t.known = kZnameTexty.find(s, static_cast<size_t>(n));
  return t.known != 0 ? kZnameTexty.text(t.known).data() : nullptr;
}

// The n bytes written at the arena's free end (text): shared, or taken from the arena.
const char* uloz(char* text, int n);

// The token's trace line, where --debug asks for it.
[[gnu::cold]] const char* ohlas();

// Hands out the token just read as t.text, with its trace line when --debug asks for it.
inline const char* vydej(const char* text) {
  t.text = text;
  if (debug == 1) return ohlas();
  return text;
}

}  // namespace velt
