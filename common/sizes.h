// The sizes of every buffer and chunk the programs fill, in one place. Built with
// SMALL_BUFFERS (the CMake option of the same name), each is the smallest the code can work
// with, as database engines test with tiny pages: then a short input crosses every edge that
// only a large one reaches in the ordinary build (the end of a read block, a second chunk, a
// big page, the growth of a table), and the tests and fuzzers run on that build too.
#pragma once

#include <cstddef>

#ifndef SMALL_BUFFERS
#define SMALL_BUFFERS 0
#endif

namespace common {

inline constexpr bool kSmallBuffers = SMALL_BUFFERS != 0;

constexpr std::size_t ordinary_or_small(std::size_t ordinary, std::size_t small) {
  return kSmallBuffers ? small : ordinary;
}

// A block of the program file (or standard input) read at once.
inline constexpr std::size_t kReadBlock = ordinary_or_small(64 << 10, 16);
// The output buffer in front of the sink.
inline constexpr std::size_t kOutBuffer = ordinary_or_small(64 << 10, 16);
// Chunks of memory double from the first size to the largest (common/arena.h).
inline constexpr std::size_t kFirstChunk = ordinary_or_small(16 << 10, 128);
inline constexpr std::size_t kLargestChunk = ordinary_or_small(1 << 20, 1 << 10);

}  // namespace common
