#include "common/pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Where the system has big pages, a big block starts at a big-page boundary, so that each of
// its big pages lies inside it.
bool na_hranici_stranky(const void* p) {
#if defined(__linux__)
  return reinterpret_cast<std::uintptr_t>(p) % common::kBigPage == 0;
#else
  return p != nullptr;
#endif
}

// A vector that grows from ordinary memory into big pages and shrinks back hands each
// block back to the allocator it came from (the sanitizer build reports a mismatch) and
// keeps its contents across both moves.
TEST(BigPages, VectorCrossesTheThresholdBothWays) {
  std::vector<std::uint32_t, common::BigAllocator<std::uint32_t>> v;
  const std::size_t velky = common::kBigPage / sizeof(std::uint32_t);
  for (std::uint32_t i = 0; i < 2 * velky; ++i) v.push_back(i * 2654435761u);
  EXPECT_TRUE(na_hranici_stranky(v.data()));
  v.resize(100);
  v.shrink_to_fit();
  ASSERT_EQ(v.size(), 100u);
  for (std::uint32_t i = 0; i < 100; ++i) ASSERT_EQ(v[i], i * 2654435761u) << i;
}

// A block is whole big pages: the last byte of the rounded size is there to write.
TEST(BigPages, BlockIsRoundedUpToWholePages) {
  for (const std::size_t n : {std::size_t{1}, common::kBigPage, common::kBigPage + 1}) {
    auto* p = static_cast<unsigned char*>(common::big_alloc(n));
    const std::size_t stran = (n + common::kBigPage - 1) / common::kBigPage;
    p[0] = 1;
    p[stran * common::kBigPage - 1] = 2;
    EXPECT_TRUE(na_hranici_stranky(p));
    common::big_free(p, n);
  }
}

}  // namespace
