#include "pages.h"

#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "run.h"

namespace common {

#if defined(__linux__) && defined(MADV_HUGEPAGE)
// Aligned to a big page, so that every big page of the block lies inside it.
constexpr std::align_val_t kAlign{kBigPage};
#else
// Without big pages an aligned block would only waste the room in front of it.
constexpr std::align_val_t kAlign{__STDCPP_DEFAULT_NEW_ALIGNMENT__};
#endif

void* big_alloc(std::size_t bytes) {
  if (bytes > SIZE_MAX - kBigPage) out_of_memory();
  bytes = (bytes + kBigPage - 1) / kBigPage * kBigPage;
  void* p = ::operator new(bytes, kAlign);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  madvise(p, bytes, MADV_HUGEPAGE);  // only advice: if refused, the pages stay small
#endif
  return p;
}

void big_free(void* p) noexcept { ::operator delete(p, kAlign); }

}  // namespace common
