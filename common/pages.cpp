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
// which halves what a run may hold under a limit on it. Here the unaligned ends of a
// slightly larger mapping are given back at once.
void* big_alloc(std::size_t bytes) {
  bytes = whole_pages(bytes);
  void* m =
      mmap(nullptr, bytes + kBigPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (m == MAP_FAILED) out_of_memory();
  char* const start = static_cast<char*>(m);
  const auto skip = (kBigPage - reinterpret_cast<std::uintptr_t>(start) % kBigPage) % kBigPage;
  if (skip > 0) munmap(start, skip);
  munmap(start + skip + bytes, kBigPage - skip);
  madvise(start + skip, bytes, MADV_HUGEPAGE);  // only advice: if refused, the pages stay small
  return start + skip;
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
