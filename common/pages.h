// Memory for what a long run fills once and keeps: chunks of list nodes, index tables. On
// Linux it is asked for in 2 MiB pages, so that the kernel maps 100 MiB in some fifty page
// faults instead of twenty-five thousand; on a virtual machine a fault costs microseconds,
// more than the whole work of a statement. Elsewhere, or where the kernel declines, it is
// ordinary memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "sizes.h"

namespace common {

inline constexpr std::size_t kBigPage = std::size_t{2} << 20;

// At least bytes, in whole big pages, never null: a failure ends the run as out of memory.
void* big_alloc(std::size_t bytes);
// Gives back a block of big_alloc, told the same size.
void big_free(void* p, std::size_t bytes) noexcept;

// "Nedostatek pameti.": defined with the way a run ends (common/run.h).
[[noreturn]] void out_of_memory();

// For containers that can grow large: a request of od bytes or more takes big pages, a
// smaller one the ordinary allocator, so a small run's memory is as before. A container that
// is filled as soon as it is made may start big pages earlier: a 2 MiB page costs one fault,
// the small pages of a block of 512 KiB cost 128.
template <class T, std::size_t od = kBigPage>
struct BigAllocator {
  using value_type = T;
  template <class U>
  struct rebind {
    using other = BigAllocator<U, od>;
  };
  BigAllocator() = default;
  template <class U>
  BigAllocator(const BigAllocator<U, od>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n > SIZE_MAX / sizeof(T)) out_of_memory();
    if (n * sizeof(T) >= od) return static_cast<T*>(big_alloc(n * sizeof(T)));
    return std::allocator<T>{}.allocate(n);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n * sizeof(T) >= od)
      big_free(p, n * sizeof(T));
    else
      std::allocator<T>{}.deallocate(p, n);
  }
  friend bool operator==(const BigAllocator&, const BigAllocator&) { return true; }
};

}  // namespace common
