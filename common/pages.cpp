#include "pages.h"

#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "run.h"

namespace common {
namespace {

std::size_t whole_pages(std::size_t bytes) {
  if (bytes > SIZE_MAX - 2 * kBigPage) out_of_memory();
  return (bytes + kBigPage - 1) / kBigPage * kBigPage;
}

}  // namespace

#if defined(__linux__) && defined(MADV_HUGEPAGE)

// Mapped directly rather than through the allocator: an aligned block from the allocator
// keeps the room it skipped to reach the alignment, twice the block's size in address space,
// which halves what a run may hold under a limit on it. A mapping of the exact size is tried
// first, as many kernels place one of whole big pages on a big-page boundary; else the
// unaligned ends of a slightly larger mapping are given back at once. Either way a run
// under a limit on address space needs no more than it keeps whenever it can.
void* big_alloc(std::size_t bytes) {
  bytes = whole_pages(bytes);
  const auto map = [](std::size_t n) {
    return mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  };
  char* start = static_cast<char*>(map(bytes));
  if (start != MAP_FAILED && reinterpret_cast<std::uintptr_t>(start) % kBigPage != 0) {
    munmap(start, bytes);
    start = static_cast<char*>(map(bytes + kBigPage));
    if (start != MAP_FAILED) {
      const auto skip = (kBigPage - reinterpret_cast<std::uintptr_t>(start) % kBigPage) % kBigPage;
      if (skip > 0) munmap(start, skip);
      munmap(start + skip + bytes, kBigPage - skip);
      start += skip;
    }
  }
  if (start == MAP_FAILED) out_of_memory();
  madvise(start, bytes, MADV_HUGEPAGE);  // only advice: if refused, the pages stay small
  return start;
}

void big_free(void* p, std::size_t bytes) noexcept {
  if (p != nullptr) munmap(p, whole_pages(bytes));
}

#else

// Without big pages there is nothing to align for: ordinary memory of the same size.
void* big_alloc(std::size_t bytes) { return ::operator new(whole_pages(bytes)); }

void big_free(void* p, std::size_t /*bytes*/) noexcept { ::operator delete(p); }

#endif

}  // namespace common
