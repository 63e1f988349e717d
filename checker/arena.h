// Memory handed out in big chunks and never given back: token texts and wagons live for the
// whole run, and allocating them one by one would cost a malloc each.
#pragma once

#include <cstddef>

namespace velt {

struct Arena {
  char* cur = nullptr;
  char* end = nullptr;
  void* chunks = nullptr;  // newest chunk; each begins with a link to the one before
};

// Slow path of reserve: starts a new chunk with at least n free bytes.
char* arena_grow(Arena& a, size_t n);

// At least n free bytes at a.cur, not yet taken: a text can be written first and taken (or
// not) once its length is known.
inline char* arena_reserve(Arena& a, size_t n) {
  if (static_cast<size_t>(a.end - a.cur) < n) return arena_grow(a, n);
  return a.cur;
}

// Gives every chunk back; the arena is empty again.
void arena_free(Arena& a);

inline char* arena_take(Arena& a, size_t n) {
  char* p = arena_reserve(a, n);
  a.cur += n;
  return p;
}

}  // namespace velt
