#include "common/arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Doubling by a shift of the chunk count wrapped to 0 at the fiftieth chunk and handed out a
// chunk of no bytes; the sizes must climb to the largest and stay there.
TEST(Arena, ChunkSizesSaturateAtTheLargest) {
  for (const std::size_t largest : {std::size_t{1} << 10, std::size_t{1} << 20, SIZE_MAX}) {
    std::size_t size = 64;
    for (int chunk = 0; chunk < 200; ++chunk) {
      const std::size_t next = common::next_chunk_size(size, largest);
      ASSERT_GE(next, size) << "chunk " << chunk;
      ASSERT_LE(next, largest) << "chunk " << chunk;
      size = next;
    }
    EXPECT_GE(size, largest / 2);
  }
}

// Past a hundred chunks every piece is its own writable memory: a piece that overlapped
// another, or ran past its chunk, shows here or under the sanitizers.
TEST(Arena, PiecesStayApartPastManyChunks) {
  for (const bool big : {false, true}) {
    common::Arena a(64, 1024, big);
    std::vector<std::pair<char*, std::size_t>> pieces;
    for (std::size_t i = 0; i < 3000; ++i) {
      const std::size_t n = 1 + (i * 37) % 700;  // some larger than a whole chunk
      char* p = common::arena_take(a, n);
      std::memset(p, static_cast<int>(i & 0xFF), n);
      pieces.emplace_back(p, n);
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const auto [p, n] = pieces[i];
      for (std::size_t k = 0; k < n; ++k)
        ASSERT_EQ(static_cast<unsigned char>(p[k]), i & 0xFF) << "piece " << i << " byte " << k;
    }
  }
}

// A reset keeps the first chunk: the next run's first pieces come from the same memory.
TEST(Arena, ResetKeepsTheFirstChunk) {
  common::Arena a(256, 4096);
  char* first = common::arena_take(a, 10);
  for (int i = 0; i < 100; ++i) common::arena_take(a, 200);
  common::arena_reset(a);
  EXPECT_EQ(common::arena_take(a, 10), first);
}

}  // namespace
