#include "vars.h"

#include <gtest/gtest.h>

#include <string>

#include "harness.h"

namespace velt {
namespace {

std::string shown() {
  test::output();
  test::captured.output.clear();
  show_vars();
  return test::output();
}

TEST(Vars, NewestNameFirstAndUpdatesKeepTheirPlace) {
  test::load("");
  save_var("a", "1");
  save_var("b", "2");
  save_var("a", "12345");  // a longer value is stored whole
  save_var("A", "x");
  EXPECT_EQ(shown(), "[0] A: x\n[0] b: 2\n[0] a: 12345\n");
  EXPECT_EQ(count_vars(), 3);
  EXPECT_STREQ(use_var("a"), "12345");
  EXPECT_STREQ(use_var("missing"), "");
}

TEST(Vars, TableKeepsItsOwnCopies) {
  test::load("");
  char name[] = "n", value[] = "v";
  save_var(name, value);
  name[0] = 'x';
  value[0] = 'y';
  EXPECT_STREQ(use_var("n"), "v");
}

TEST(Vars, RecordsAreKeyedByScope) {
  test::load("");
  save_var("a", "1");
  scope = 1;
  save_var("a", "2");
  EXPECT_STREQ(use_var("a"), "2");
  scope = 0;
  EXPECT_STREQ(use_var("a"), "1");
  EXPECT_EQ(shown(), "[1] a: 2\n[0] a: 1\n");
}

TEST(Vars, DropEmptiesTheTable) {
  test::load("");
  save_var("a", "1");
  save_var("b", "2");
  drop_vars();
  EXPECT_EQ(promenne, nullptr);
  EXPECT_EQ(count_vars(), 0);
  EXPECT_EQ(shown(), "");
}

}  // namespace
}  // namespace velt
