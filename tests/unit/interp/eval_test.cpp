#include "eval.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "harness.h"
#include "store.h"

namespace interp::test {
namespace {

std::string operace(const char* a, const char* op, const char* b) {
  char vysl[kText];
  ProvedOperaci(a, op, b, vysl);
  return vysl;
}

TEST(Evaluation, OperatorResults) {
  load("");
  const std::tuple<const char*, const char*, const char*, const char*> pripady[] = {
      {"2", "+", "5", "7.000000"},
      {"10", "/", "4", "2.500000"},
      {"1", "/", "3", "0.333333"},
      {"2", "-", "5", "-3.000000"},
      {"2.5", "*", "abc", "0.000000"},  // a text without a number counts as 0
      {"", "+", "1", "1.000000"},
      {" -2.5e1x", "+", "0", "-25.000000"},  // the longest prefix that is a number
      {"3.e", "*", "1.5E", "4.500000"},
      {"inf", "+", "1", "inf"},  // the interpreter's own results read back
      {"inf", "-", "inf", "nan"},
      {"-inf", "*", "0", "nan"},
      {"inf", ">", "1e308", "1"},
      {"nancy", "+", "1", "nan"},
      {"0x10", "+", "1", "17.000000"},
      {"\"12\"", "+", "1", "1.000000"},  // a string starts with its quote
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
    EXPECT_EQ(operace(a, op, b), vysl) << a << ' ' << op << ' ' << b;
}

// Same double, bit for bit, or both NaN.
bool same_reading(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(RealValue, ReadsTextsAsTheCLibraryDoes) {
  const std::pair<const char*, double> pripady[] = {
      {"", 0},           {"abc", 0},          {"\"12\"", 0},       {"  12abc", 12},
      {"-2.5e1x", -25},  {"3.e", 3},          {".5", 0.5},         {"0x1A", 26},
      {"0x1p4", 16},     {"0x", 0},           {"1e999", HUGE_VAL}, {"-1E999", -HUGE_VAL},
      {"inf", HUGE_VAL}, {"-INF", -HUGE_VAL}, {"info", HUGE_VAL},  {"Infinity", HUGE_VAL},
      {"+0", 0},         {"\t\n 7", 7},       {"1e", 1},           {"1e+", 1},
  };
  for (const auto& [text, hodnota] : pripady) {
    EXPECT_TRUE(same_reading(realna(text), hodnota)) << '"' << text << '"';
    EXPECT_TRUE(same_reading(realna(text), std::strtod(text, nullptr))) << '"' << text << '"';
  }
  for (const char* nan : {"nan", "-Nan", "NAN(123)", "nancy", " nan(", "-nan(x_1)"})
    EXPECT_TRUE(std::isnan(realna(nan))) << nan;
  EXPECT_TRUE(same_reading(realna("1e-999"), std::strtod("1e-999", nullptr)));
  EXPECT_TRUE(same_reading(realna("4.9e-324"), 4.9e-324));  // a denormal stays one
}

TEST(RealValue, AgreesWithStrtodOnRandomTexts) {
  // Texts built mostly from the characters numbers are made of, so that many are numbers or
  // nearly numbers.
  const std::string abeceda = "0123456789+-.eExXpPaAfFinINtTyY() \t_z";
  std::mt19937 nahoda(12345);
  for (int i = 0; i < 200000; ++i) {
    std::string text(nahoda() % 24, ' ');
    for (char& c : text) c = abeceda[nahoda() % abeceda.size()];
    ASSERT_TRUE(same_reading(realna(text.c_str()), std::strtod(text.c_str(), nullptr)))
        << '"' << text << '"';
  }
}

TEST(Evaluation, ArithmeticResultsAreWrittenAsPrintfWritesThem) {
  load("");
  // Whole numbers take a shorter way than the library's "%f"; both must agree to the byte,
  // around the edges of that way (signs, -0, 2^53, 1e18) and on random values.
  std::vector<double> hodnoty = {
      0.0,     -0.0,  1.0,    -1.0,     0.5,    -0.5,       1e15,   1e17,
      9.99e17, 1e18,  -1e18,  1e19,     0x1p53, 0x1p53 + 2, 0x1p63, 123456789012345678.0,
      1e-7,    -1e-7, 2.5e-6, 0.9999995};
  std::mt19937_64 nahoda(7);
  for (int i = 0; i < 20000; ++i) {
    const double x = static_cast<double>(static_cast<std::int64_t>(nahoda()) >> (nahoda() % 64));
    hodnoty.push_back(x);
    hodnoty.push_back(x / 8);
  }
  for (const double x : hodnoty) {
    char text[64], ocekavano[512];
    std::snprintf(text, sizeof text, "%.17g", x);
    std::snprintf(ocekavano, sizeof ocekavano, "%f", x);
    ASSERT_EQ(operace(text, "*", "1"), ocekavano) << text;
  }
}

TEST(Evaluation, ResultTooLongForAValueEndsTheRun) {
  load("");
  // 247 integer digits and ".000000" still fit a value field.
  EXPECT_EQ(operace("1E246", "*", "9").size(), 254u);
  EXPECT_EQ(status_of([] { operace("1E246", "*", "10"); }), 1);
}

// postfix_z elements, first element first.
void nacti(std::initializer_list<std::pair<const char*, int>> prvky) {
  for (const auto& [text, typ] : prvky) VlozPrvek(g.vysledek, text, "", typ, -1, 'z');
}

TEST(Evaluation, StackMachineWithVariablesAndMissingOperands) {
  load("");
  ULOZ_PROMENNOU(g.OBSAH_PROM, "$x", "abc", 1);
  nacti({{"$x", 1}, {"$nic", 1}, {"==", 4}});
  take_output();
  EXPECT_STREQ(VypoctiPostfix(g.vysledek), "0");
  // Each variable look-up lists the store.
  EXPECT_EQ(output(),
            "promenny \n nazev:$x , hodnota: abc, scope 1 "
            "promenny \n nazev:$x , hodnota: abc, scope 1 ");
  EXPECT_EQ(JePrazdny(g.vysledek), 1);

  nacti({{"1", 9}, {"+", 4}, {"2", 9}, {"+", 4}});  // 1 + + 2: an operand from nowhere
  EXPECT_STREQ(VypoctiPostfix(g.vysledek), "3.000000");
  nacti({{"1", 9}, {"2", 9}});  // ( 1 2 ): the top wins
  EXPECT_STREQ(VypoctiPostfix(g.vysledek), "2");
  EXPECT_STREQ(VypoctiPostfix(g.vysledek), "");
  nacti({{"\"ab\"", 11}});
  EXPECT_STREQ(VypoctiPostfix(g.vysledek), "\"ab\"");
}

}  // namespace
}  // namespace interp::test
