/*
 * Checks the shunting-yard step vyhybka and its operator priorities without the lexer. Tests set
 * the current token t by hand and call vyhybka once per token. They then read the two tracks it
 * leaves: the siding slepa_kolej and the result vysledek. Each step prints the siding on one line
 * and the result on the next, and steps() and the rendering test rely on that layout. Token types
 * other than numbers, strings and operators end the run with status 4.
 */
#include "yard.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"
#include "lexer.h"

namespace velt {
namespace {

TEST(Yard, PriorityTable) {
  const std::pair<const char*, int> cases[] = {
      {"(", 0}, {")", 0},  {"^", 1},  {"*", 2},  {"/", 2}, {"%", 2}, {"+", 3},  {"-", 3},  {"<", 4},
      {">", 4}, {"<=", 4}, {">=", 4}, {"<>", 4}, {"=", 4}, {"!", 5}, {"&&", 6}, {"||", 6},
  };
  // A lower number binds tighter: '*' at 2 stays above '+' at 3 on the siding, and parentheses sit
  // at 0.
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
  // The last two newlines bound the wanted lines. For "...\n* + \n1 \n", end is the final newline,
  // mid ends the siding line, and begin is the newline before it, or npos when that line opens the
  // output.
  size_t mid = all.rfind('\n', end - 1);
  size_t begin = all.rfind('\n', mid - 1);
  return all.substr(begin == std::string::npos ? 0 : begin + 1);
}

TEST(Yard, StepSortsTokensOntoTheTracks) {
  const std::pair<std::vector<std::pair<int, const char*>>, const char*> cases[] = {
      {{{kCislo, "1"}, {kOperator, "+"}, {kOperator, "*"}}, "* + \n1 \n"},
      {{{kCislo, "1"}, {kOperator, "+"}, {kOperator, "+"}}, "+ \n1 + \n"},
      {{{kCislo, "2"}, {kOperator, "^"}, {kOperator, "^"}},
       "^ \n2 ^ \n"},  // "^" groups from the left too
      {{{kOperator, "("}, {kCislo, "1"}, {kOperator, "+"}}, "+ \n1 ( \n"},
      {{{kCislo, "1"}, {kOperator, "<"}, {kOperator, "&&"}}, "&& \n1 < \n"},
      {{{kOperator, "!"}, {kOperator, "!"}}, "! \n! \n"},
      {{{kRetezec, "a b"}, {kOperator, "*"}, {kOperator, ")"}},
       "* \na b \n"},  // ")" moves only priority 0
      {{{kOperator, "("}, {kOperator, ")"}}, "\n( \n"},
      {{{kCislo, "1"}, {kCislo, "2"}}, "\n1 2 \n"},
  };
  // In "1 + +" the second '+' moves the first to the result, so equal priorities group from the
  // left, as '^' does too.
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
    t.type = op ? kOperator : kCislo;
    t.text = op ? ops[rng() % 10] : num.c_str();
    vyhybka();
  }
  std::string siding, result;
  for (vagon* w = slepa_kolej; w != nullptr; w = w->next) siding += std::string(w->text) + " ";
  for (vagon* w = vysledek; w != nullptr; w = w->next) result += std::string(w->text) + " ";
  test::take_output();
  show_slepa_kolej();
  show_vysledek();
  EXPECT_EQ(test::output(), siding + "\n" + result + "\n");
}

TEST(YardDeath, OnlyNumbersStringsAndOperatorsMayEnter) {
  for (int type : {kPromenna, kKlicSlovo, kUkonznak, kBlok, kPrirad, kCarka}) {
    test::load("");
    // A known line number, so the test can check that the message names it.
    radek = 7;
    t.type = type;
    t.text = "x";
    EXPECT_ENDS_WITH(vyhybka(), 4, "SK ERROR: Chyba vyhybky (radek 7).\n") << type;
  }
}

}  // namespace
}  // namespace velt
