#include "arena.h"

#include <cstdint>
#include <cstdlib>

#include "pages.h"
#include "run.h"

namespace common {
namespace {

// At the start of every chunk; its size keeps the pieces after it aligned for any type, and a
// piece of a multiple of 64 bytes (a list node) within one cache line.
struct alignas(64) Header {
  void* older;  // the chunk made before, or null for the first
  std::size_t size;
};

void new_chunk(Arena& a, std::size_t size, bool big) {
  if (big)
    size = (size + kBigPage - 1) / kBigPage * kBigPage;  // what big_alloc gives
  else
    size = (size + alignof(Header) - 1) / alignof(Header) * alignof(Header);
  void* chunk = big ? big_alloc(size) : std::aligned_alloc(alignof(Header), size);
  if (chunk == nullptr) out_of_memory();
  // The link keeps every chunk reachable, so that leak checkers see live memory, not leaks.
  *static_cast<Header*>(chunk) = Header{a.chunks, size};
  a.chunks = chunk;
  a.cur = static_cast<char*>(chunk) + sizeof(Header);
  a.end = static_cast<char*>(chunk) + size;
  a.next = next_chunk_size(size, a.largest);
}

// Gives back the newest chunk; the one before becomes the newest.
void drop_newest(Arena& a) {
  Header* h = static_cast<Header*>(a.chunks);
  a.chunks = h->older;
  if (a.big && h->older != nullptr)
    big_free(h, h->size);
  else
    std::free(h);
}

}  // namespace

char* arena_grow(Arena& a, std::size_t n) {
  if (n > SIZE_MAX - sizeof(Header) - kBigPage) out_of_memory();
  // The first chunk always has the first size and ordinary pages, so that a reset can use it
  // again and a short run holds no partly used big page.
  if (a.chunks == nullptr) {
    new_chunk(a, a.first, false);
    if (static_cast<std::size_t>(a.end - a.cur) >= n) return a.cur;
  }
  const std::size_t need = n + sizeof(Header);
  new_chunk(a, a.next > need ? a.next : need, a.big);
  return a.cur;
}

void arena_reset(Arena& a) {
  if (a.chunks == nullptr) return;
  while (static_cast<Header*>(a.chunks)->older != nullptr) drop_newest(a);
  const Header* h = static_cast<Header*>(a.chunks);
  a.cur = static_cast<char*>(a.chunks) + sizeof(Header);
  a.end = static_cast<char*>(a.chunks) + h->size;
  a.next = next_chunk_size(h->size, a.largest);
}

Arena::~Arena() {
  while (chunks != nullptr) drop_newest(*this);
}

}  // namespace common
