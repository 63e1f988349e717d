// Memory handed out from chunks and never given back piece by piece: what a run keeps until
// it ends (token texts, wagons, list nodes, rendered listings). Allocating such pieces one by
// one would cost a malloc each; a caller that reuses pieces keeps its own free lists.
#pragma once

#include <cstddef>

#include "sizes.h"

namespace common {

struct Arena {
  // Chunks double from first to largest bytes, so that a short run takes little memory and a
  // long one few chunks. With big, every chunk after the first is taken in whole big pages
  // (common/pages.h), for memory that a long run fills at once.
  explicit Arena(std::size_t first = kFirstChunk, std::size_t largest = kLargestChunk,
                 bool big = false)
      : first(first), largest(largest), big(big) {}
  ~Arena();
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  char* cur = nullptr;  // the free bytes of the newest chunk
  char* end = nullptr;
  void* chunks = nullptr;  // the newest chunk; each begins with a header linking the one before
  std::size_t next = 0;    // the size of the next chunk
  const std::size_t first;
  const std::size_t largest;
  const bool big;
};

// The slow path of arena_reserve: a new chunk with at least n free bytes. A size that cannot
// be had ends the run as out of memory.
char* arena_grow(Arena& a, std::size_t n);

// At least n free bytes at a.cur, not yet taken: a text can be written first and taken (or
// not) once its length is known.
inline char* arena_reserve(Arena& a, std::size_t n) {
  if (static_cast<std::size_t>(a.end - a.cur) < n) return arena_grow(a, n);
  return a.cur;
}

inline char* arena_take(Arena& a, std::size_t n) {
  char* p = arena_reserve(a, n);
  a.cur += n;
  return p;
}

// Empties the arena for the next run: every chunk but the first is given back, and the first
// is used again, so that one short run after another in one process stays cheap.
void arena_reset(Arena& a);

// Pieces of one size handed back for reuse, linked through their first bytes.
struct FreeList {
  void* first = nullptr;
};
// A piece handed back earlier, or null.
inline void* take(FreeList& f) {
  void* p = f.first;
  if (p != nullptr) f.first = *static_cast<void**>(p);
  return p;
}
inline void give(FreeList& f, void* p) {
  *static_cast<void**>(p) = f.first;
  f.first = p;
}

// The size of the chunk after one of `size` bytes: twice as large, never past largest. A
// shift by the number of chunks would wrap to 0 after some fifty chunks.
constexpr std::size_t next_chunk_size(std::size_t size, std::size_t largest) {
  return size < largest / 2 ? 2 * size : largest;
}

}  // namespace common
