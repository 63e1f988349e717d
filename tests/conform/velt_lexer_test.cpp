// velt's fast path takes only what its automaton would take, on the generator's programs: valid
// ones, near-valid ones and ones with corrupted bytes.
#include <gtest/gtest.h>

#include "gen.h"
#include "velt_tokens.h"

namespace {

TEST(GeneratedPrograms, VeltFastPathReadsAsTheAutomatonDoes) {
  for (uint64_t i = 0; i < 20000; ++i) {
    const conform::Case c = conform::generate(conform::Language::kVelt, 11, i);
    ASSERT_EQ(velt::tokens_of(c.program, false), velt::tokens_of(c.program, true))
        << "program " << i << ": " << testing::PrintToString(c.program);
  }
}

}  // namespace
