#include "yard.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"

namespace velt {
namespace {

TEST(Yard, PriorityTable) {
  const std::pair<const char*, int> cases[] = {
      {"(", 0}, {")", 0},  {"^", 1},  {"*", 2},  {"/", 2}, {"%", 2}, {"+", 3},  {"-", 3},  {"<", 4},
      {">", 4}, {"<=", 4}, {">=", 4}, {"<>", 4}, {"=", 4}, {"!", 5}, {"&&", 6}, {"||", 6},
  };
  for (auto [op, p] : cases) EXPECT_EQ(priorita(op), p) << op;
}

// Feeds tokens to the step and returns the two lines the last step printed.
std::string steps(std::vector<std::pair<int, const char*>> feed) {
  test::load("");
  for (auto [type, text] : feed) {
    t.type = type;
    t.text = text;
    vyhybka();
  }
  std::string all = test::output();
  size_t end = all.size() - 1;
  size_t mid = all.rfind('\n', end - 1);
  size_t begin = all.rfind('\n', mid - 1);
  return all.substr(begin == std::string::npos ? 0 : begin + 1);
}

TEST(Yard, StepSortsTokensOntoTheTracks) {
  const std::pair<std::vector<std::pair<int, const char*>>, const char*> cases[] = {
      {{{0, "1"}, {5, "+"}, {5, "*"}}, "* + \n1 \n"},
      {{{0, "1"}, {5, "+"}, {5, "+"}}, "+ \n1 + \n"},
      {{{0, "2"}, {5, "^"}, {5, "^"}}, "^ \n2 ^ \n"},  // "^" groups from the left too
      {{{5, "("}, {0, "1"}, {5, "+"}}, "+ \n1 ( \n"},
      {{{0, "1"}, {5, "<"}, {5, "&&"}}, "&& \n1 < \n"},
      {{{5, "!"}, {5, "!"}}, "! \n! \n"},
      {{{1, "a b"}, {5, "*"}, {5, ")"}}, "* \na b \n"},  // ")" moves only priority 0
      {{{5, "("}, {5, ")"}}, "\n( \n"},
      {{{0, "1"}, {0, "2"}}, "\n1 2 \n"},
  };
  for (const auto& [feed, want] : cases) EXPECT_EQ(steps(feed), want) << want;
}

// The cached rendering of each track matches its wagons after any mix of steps.
TEST(Yard, PrintedTracksMatchTheWagons) {
  const char* ops[] = {"(", ")", "^", "*", "+", "<", "<>", "!", "&&", "||"};
  std::mt19937 rng(7);
  test::load("");
  for (int i = 0; i < 3000; ++i) {
    bool op = rng() % 3 != 0;
    std::string num = std::to_string(rng() % 100000);
    t.type = op ? 5 : 0;
    t.text = op ? ops[rng() % 10] : num.c_str();
    vyhybka();
    if (rng() % 50 == 0 && vysledek != nullptr) get_vysledek();
  }
  std::string siding, result;
  for (vagon* w = slepa_kolej; w != nullptr; w = w->next) siding += std::string(w->text) + " ";
  for (vagon* w = vysledek; w != nullptr; w = w->next) result += std::string(w->text) + " ";
  test::output();
  test::captured.output.clear();
  show_slepa_kolej();
  show_vysledek();
  EXPECT_EQ(test::output(), siding + "\n" + result + "\n");
}

TEST(Yard, GetVysledekTakesTheFirstWagon) {
  test::load("");
  for (const char* text : {"1", "2"}) {
    t.type = 0;
    t.text = text;
    vyhybka();
  }
  EXPECT_STREQ(get_vysledek(), "1");
  EXPECT_STREQ(get_vysledek(), "2");
  EXPECT_EQ(vysledek, nullptr);
  EXPECT_ENDS_WITH(get_vysledek(), 4,
                   "SK ERROR: Na nadrazi neni zadny vagon k odbaveni (radek 1).\n");
}

TEST(YardDeath, OnlyNumbersStringsAndOperatorsMayEnter) {
  for (int type : {2, 3, 6, 7, 8, 9}) {
    test::load("");
    radek = 7;
    t.type = type;
    t.text = "x";
    EXPECT_ENDS_WITH(vyhybka(), 4, "SK ERROR: Chyba vyhybky (radek 7).\n") << type;
  }
}

}  // namespace
}  // namespace velt
