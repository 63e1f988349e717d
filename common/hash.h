// The hash both programs index names by: FNV-1a, folded to 32 bits. Names are short, and
// this costs less for them than a library call.
#pragma once

#include <cstdint>

namespace common {

inline std::uint32_t hash_text(const char* text) {
  std::uint64_t h = 14695981039346656037u;
  for (const char* c = text; *c != '\0'; ++c)
    h = (h ^ static_cast<unsigned char>(*c)) * 1099511628211u;
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

}  // namespace common
