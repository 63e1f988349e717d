// Arbitrary input ends with one of velt's own statuses: never a crash, a hang or a report from
// the sanitizers.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "driver.h"

namespace velt {
namespace {

void ignore(void*, const char*, size_t) {}

std::string random_input(std::mt19937& rng) {
  // Pieces of the language mixed with raw bytes, so runs get past the first token.
  const char* pieces[] = {"{",    "}",     "(",     ")",  "$a$",   ":=", ";",    ",",
                          "1",    "-",     "\"s\"", "f",  "while", "if", "else", "function",
                          "read", "write", "&&",    "<=", "!",     "^",  "[>",   "[[",
                          "]]",   "\n",    " ",     "#!", "\\",    "\r"};
  std::string s;
  int n = static_cast<int>(rng() % 60);
  for (int i = 0; i < n; ++i) {
    if (rng() % 4 == 0)
      s += static_cast<char>(rng() % 256);
    else
      s += pieces[rng() % (sizeof pieces / sizeof *pieces)];
  }
  return s;
}

TEST(Fuzz, RandomInputEndsWithAVeltStatus) {
  std::mt19937 rng(2024);
  const char* argv[] = {"velt", "prog"};
  for (int i = 0; i < 20000; ++i) {
    std::string src = random_input(rng);
    int status =
        run(2, argv, common::memory(src.data(), src.size()), common::Sink{ignore, nullptr});
    EXPECT_TRUE(status >= 0 && status <= 4) << testing::PrintToString(src);
  }
}

}  // namespace
}  // namespace velt
