#include "eval.hpp"

#include <string>
#include <tuple>

#include "fixture.hpp"
#include "store.hpp"

namespace interp::test {
namespace {

using Evaluation = Interp;

std::string Operace(const char* a, const char* op, const char* b) {
  char vysl[kText];
  ProvedOperaci(a, op, b, vysl);
  return vysl;
}

TEST_F(Evaluation, OperatorResults) {
  const std::tuple<const char*, const char*, const char*, const char*> pripady[] = {
      {"2", "+", "5", "7.000000"},
      {"10", "/", "4", "2.500000"},
      {"1", "/", "3", "0.333333"},
      {"2", "-", "5", "-3.000000"},
      {"2.5", "*", "abc", "0.000000"},  // a text without a number counts as 0
      {"", "+", "1", "1.000000"},
      {" -2.5e1x", "+", "0", "-25.000000"},  // the longest decimal prefix
      {"3.e", "*", "1.5E", "4.500000"},
      {"inf", "+", "1", "1.000000"},  // only decimal forms are numbers
      {"nancy", "+", "1", "1.000000"},
      {"0x10", "+", "1", "1.000000"},
      {"1", "/", "0", "inf"},
      {"-1", "/", "0", "-inf"},
      {"0", "/", "0", "nan"},
      {"3", "<", "5", "1"},
      {"5", "<", "3", "0"},
      {"5", "<=", "5", "1"},
      {"5", ">", "5", "0"},
      {"5", ">=", "5", "1"},
      {"abc", "<", "1", "1"},
      {"5", "==", "5.0", "1"},  // both start with a non-zero whole number: numbers
      {"0", "==", "0", "1"},    // otherwise texts
      {"0.000000", "==", "0", "0"},
      {"0.5", "==", "0.50", "0"},
      {"abc", "==", "abc", "1"},
      {"2", "!=", "2.0", "0"},
      {"", "!", "0", "1"},
      {"", "!", "3", "0"},
      {"", "!", "abc", "1"},
      {"2", "&", "0.5", "1"},
      {"2", "&", "0", "0"},
      {"0", "|", "abc", "0"},
      {"0", "|", "-1", "1"},
  };
  for (const auto& [a, op, b, vysl] : pripady)
    EXPECT_EQ(Operace(a, op, b), vysl) << a << ' ' << op << ' ' << b;
}

TEST_F(Evaluation, ResultTooLongForAValueEndsTheRun) {
  // 247 integer digits and ".000000" still fit a value field.
  EXPECT_EQ(Operace("1E246", "*", "9").size(), 254u);
  EXPECT_EXIT(Operace("1E246", "*", "10"), ::testing::ExitedWithCode(1), "");
}

// Postfix elements, first element first.
void Nacti(std::initializer_list<std::pair<const char*, int>> prvky) {
  for (const auto& [text, typ] : prvky) VlozPrvek(g.vysledek, text, "", typ, -1, 'z');
}

TEST_F(Evaluation, StackMachineWithVariablesAndMissingOperands) {
  ULOZ_PROMENNOU(g.OBSAH_PROM, "$x", "abc", 1);
  Nacti({{"$x", 1}, {"$nic", 1}, {"==", 4}});
  ZachytVystup();
  EXPECT_STREQ(VypoctiPostfix(g.vysledek), "0");
  // Each variable look-up lists the store.
  EXPECT_EQ(Vystup(),
            "promenny \n nazev:$x , hodnota: abc, scope 1 "
            "promenny \n nazev:$x , hodnota: abc, scope 1 ");
  EXPECT_EQ(JePrazdny(g.vysledek), 1);

  Nacti({{"1", 9}, {"+", 4}, {"2", 9}, {"+", 4}});  // 1 + + 2: an operand from nowhere
  EXPECT_STREQ(VypoctiPostfix(g.vysledek), "3.000000");
  Nacti({{"1", 9}, {"2", 9}});  // ( 1 2 ): the top wins
  EXPECT_STREQ(VypoctiPostfix(g.vysledek), "2");
  EXPECT_STREQ(VypoctiPostfix(g.vysledek), "");
  Nacti({{"\"ab\"", 11}});
  EXPECT_STREQ(VypoctiPostfix(g.vysledek), "\"ab\"");
}

}  // namespace
}  // namespace interp::test
