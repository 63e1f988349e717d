// Comparing NUL-terminated texts, in line: most texts compared are short, and most pairs differ
// at their first byte, where a library call would cost more than the comparison.
#pragma once

#include <cstddef>

namespace common {

inline bool same(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) ++a, ++b;
  return *a == *b;
}

// Whether the n bytes at a are the n bytes at b.
inline bool same_bytes(const char* a, const char* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace common
