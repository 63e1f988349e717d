#include "arena.h"

#include <algorithm>
#include <cstdlib>

#include "common/run.h"

namespace velt {

namespace {
constexpr size_t kFirstChunk = size_t{16} << 10;
constexpr size_t kChunk = size_t{1} << 20;
constexpr size_t kLink = alignof(std::max_align_t);
}  // namespace

namespace {

void new_chunk(Arena& a, size_t size) {
  char* chunk = static_cast<char*>(std::malloc(size));
  if (chunk == nullptr) common::out_of_memory();
  // The link keeps every chunk reachable, so leak checkers see live memory, not leaks.
  *reinterpret_cast<void**>(chunk) = a.chunks;
  a.chunks = chunk;
  a.cur = chunk + kLink;
  a.end = chunk + size;
  a.next = std::min(2 * size, kChunk);
}

}  // namespace

char* arena_grow(Arena& a, size_t n) {
  // The first chunk always has kFirstChunk bytes, so that a reset can use it again.
  if (a.chunks == nullptr) {
    new_chunk(a, kFirstChunk);
    if (static_cast<size_t>(a.end - a.cur) >= n) return a.cur;
  }
  new_chunk(a, std::max(a.next, n + kLink));
  return a.cur;
}

void arena_reset(Arena& a) {
  if (a.chunks == nullptr) return;
  for (;;) {
    void* older = *static_cast<void**>(a.chunks);
    if (older == nullptr) break;
    std::free(a.chunks);
    a.chunks = older;
  }
  a.cur = static_cast<char*>(a.chunks) + kLink;
  a.end = static_cast<char*>(a.chunks) + kFirstChunk;
  a.next = 2 * kFirstChunk;
}

}  // namespace velt
