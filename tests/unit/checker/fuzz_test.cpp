// Arbitrary input ends with one of velt's own statuses: never a crash, a hang or a report from
// the sanitizers.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "grammar.h"
#include "harness.h"
#include "lexer.h"
#include "vars.h"
#include "yard.h"

namespace velt {
namespace {

[[noreturn]] void check_whole_run() {
  vystup.dest = std::fopen("/dev/null", "w");
  lex();
  VELT();
  show_vars();
  drop_vars();
  show_slepa_kolej();
  show_vysledek();
  finish(0);
}

bool velt_status(int status) {
  return WIFEXITED(status) && WEXITSTATUS(status) >= 0 && WEXITSTATUS(status) <= 4;
}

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

TEST(FuzzDeath, RandomInputEndsWithAVeltStatus) {
  std::mt19937 rng(2024);
  for (int i = 0; i < 150; ++i) {
    std::string src = random_input(rng);
    test::load(src);
    EXPECT_EXIT(check_whole_run(), velt_status, "^$") << testing::PrintToString(src);
  }
}

}  // namespace
}  // namespace velt
