#include "vars.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "harness.h"

namespace velt {
namespace {

std::string shown() {
  test::take_output();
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
  EXPECT_STREQ(test::value_of("a"), "12345");
  EXPECT_STREQ(test::value_of("missing"), "");
}

TEST(Vars, TableKeepsItsOwnCopies) {
  test::load("");
  char name[] = "n", value[] = "v";
  save_var(name, value);
  name[0] = 'x';
  value[0] = 'y';
  EXPECT_STREQ(test::value_of("n"), "v");
}

TEST(Vars, RecordsAreKeyedByScope) {
  test::load("");
  save_var("a", "1");
  scope = 1;
  save_var("a", "2");
  EXPECT_STREQ(test::value_of("a"), "2");
  scope = 0;
  EXPECT_STREQ(test::value_of("a"), "1");
  EXPECT_EQ(shown(), "[1] a: 2\n[0] a: 1\n");
}

// Many names, updated in a scattered order, against a plain model of the table: each name keeps
// its one record and its place (newest name first), whatever the index does as it grows.
TEST(Vars, ManyNamesKeepOneRecordEachInTheirPlace) {
  test::load("");
  std::vector<std::string> order;  // newest first
  std::map<std::string, std::string> values;
  for (int i = 0; i < 5000; ++i) {
    const std::string name = std::string("v").append(std::to_string((i * 7919) % 1500));
    const std::string value = std::to_string(i);
    if (!values.count(name)) order.insert(order.begin(), name);
    values[name] = value;
    save_var(name.c_str(), value.c_str());
  }
  std::string expected;
  for (const auto& name : order)
    expected.append("[0] ").append(name).append(": ").append(values[name]).append("\n");
  EXPECT_EQ(shown(), expected);
  EXPECT_EQ(count_vars(), 1500);
  for (const auto& [name, value] : values)
    ASSERT_STREQ(test::value_of(name.c_str()), value.c_str());
}

TEST(Vars, DropEmptiesTheTable) {
  test::load("");
  save_var("a", "1");
  save_var("b", "2");
  drop_vars();
  EXPECT_EQ(promenne, nullptr);
  EXPECT_EQ(count_vars(), 0);
  EXPECT_EQ(shown(), "");
  save_var("a", "3");  // the table starts afresh
  EXPECT_EQ(shown(), "[0] a: 3\n");
}

}  // namespace
}  // namespace velt
