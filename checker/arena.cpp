#include "arena.h"

#include <algorithm>
#include <cstdlib>

#include "common/run.h"

namespace velt {

namespace {
constexpr size_t kChunk = size_t{1} << 20;
constexpr size_t kLink = alignof(std::max_align_t);
}  // namespace

char* arena_grow(Arena& a, size_t n) {
  size_t size = std::max(kChunk, n + kLink);
  char* chunk = static_cast<char*>(std::malloc(size));
  if (chunk == nullptr) common::out_of_memory();
  // The link keeps every chunk reachable, so leak checkers see live memory, not leaks.
  *reinterpret_cast<void**>(chunk) = a.chunks;
  a.chunks = chunk;
  a.cur = chunk + kLink;
  a.end = chunk + size;
  return a.cur;
}

void arena_free(Arena& a) {
  while (a.chunks != nullptr) {
    void* older = *static_cast<void**>(a.chunks);
    std::free(a.chunks);
    a.chunks = older;
  }
  a = Arena{};
}

}  // namespace velt
