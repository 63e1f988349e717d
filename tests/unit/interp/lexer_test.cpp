#include "lexer.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"

namespace interp::test {
namespace {

using Lexer = Interp;
using Tokeny = std::vector<std::pair<std::string, int>>;

struct Pripad {
  const char* vstup;
  Tokeny tokeny;
};

// Each input is followed by a newline, so the last token has its look-ahead and the end of
// the input (which ends the run) is never reached.
class LexerTable : public Interp, public ::testing::WithParamInterface<Pripad> {};

TEST_P(LexerTable, Tokens) {
  const Pripad& p = GetParam();
  nastav_program(std::string(p.vstup) + "\n");
  Tokeny precteno;
  for (std::size_t i = 0; i < p.tokeny.size(); ++i) {
    DalsiToken();
    ASSERT_EQ(g.lexChyba, 0) << p.vstup;
    precteno.emplace_back(g.aktToken, g.typTokenu);
  }
  EXPECT_EQ(precteno, p.tokeny) << p.vstup;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, LexerTable,
    ::testing::Values(Pripad{"$x=5;", {{"$x", 1}, {"=", 12}, {"5", 9}, {";", 3}}},
                      Pripad{"a<=b a==b a=b",
                             {{"a", 2},
                              {"<=", 4},
                              {"b", 2},
                              {"a", 2},
                              {"==", 4},
                              {"b", 2},
                              {"a", 2},
                              {"=", 12},
                              {"b", 2}}},
                      Pripad{"! != > >= <", {{"!", 4}, {"!=", 4}, {">", 4}, {">=", 4}, {"<", 4}}},
                      Pripad{"1.5E+3 .25 3E7 .5E2 1.5E-2",
                             {{"1.5E+3", 9}, {".25", 9}, {"3E7", 9}, {".5E2", 9}, {"1.5E-2", 9}}},
                      // After digits only an upper-case E starts an exponent.
                      Pripad{"12e5 E+5 e-3 E5 e12x E e",
                             {{"12", 9},
                              {"e5", 2},
                              {"E+5", 9},
                              {"e-3", 9},
                              {"E5", 2},
                              {"e12x", 2},
                              {"E", 2},
                              {"e", 2}}},
                      Pripad{"\"a\\\"b\" \"x y\"", {{"\"a\\\"b\"", 11}, {"\"x y\"", 11}}},
                      Pripad{"$_a $a_1 _b __", {{"$_a", 1}, {"$a_1", 1}, {"_b", 2}, {"__", 2}}},
                      Pripad{"a . b .[ x ]]. c", {{"a", 2}, {".", 13}, {"b", 2}, {"c", 2}}},
                      Pripad{"begin # comment ; end\nend", {{"begin", 2}, {"end", 2}}},
                      Pripad{"(%&*+,-/{|})",
                             {{"(", 4},
                              {"%", 4},
                              {"&", 4},
                              {"*", 4},
                              {"+", 4},
                              {",", 4},
                              {"-", 4},
                              {"/", 4},
                              {"{", 4},
                              {"|", 4},
                              {"}", 4},
                              {")", 4}}},
                      Pripad{"READ begin1", {{"READ", 2}, {"begin1", 2}}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(Lexer, CountsLinesFromZeroAndColumnsFromOne) {
  nastav_program("begin\n  x\n");
  DalsiToken();
  // The newline after "begin" was read as its look-ahead.
  EXPECT_EQ(g.aktRadek, 1);
  EXPECT_EQ(g.aktSloupec, 0);
  DalsiToken();
  EXPECT_STREQ(g.aktToken, "x");
  EXPECT_EQ(g.aktRadek, 2);
}

// A file of more than 2^31 lines, or a line of more than 2^31 characters: the counters go
// on past the 32-bit range and the message shows their true values. Starting them just
// below the limit stands in for the 2 GB file.
TEST_F(Lexer, LineCountPassesTwoToTheThirtyFirst) {
  nastav_program("a\n\n# x\n\"s\n\" b [\n");
  g.aktRadek = 2147483646;  // 2^31 - 2
  DalsiToken();
  DalsiToken();
  DalsiToken();
  EXPECT_STREQ(g.aktToken, "b");
  EXPECT_EQ(g.aktRadek, 2147483650);
  zachyt_vystup();
  DalsiToken();
  EXPECT_EQ(vystup(), "\nLexikalni chyba na radku 2147483650, sloupec 5 \n");
}

TEST_F(Lexer, ColumnPassesTwoToTheThirtyFirst) {
  nastav_program("abc [\n");
  g.aktSloupec = 2147483645;  // 2^31 - 3
  DalsiToken();
  zachyt_vystup();
  DalsiToken();
  EXPECT_EQ(vystup(), "\nLexikalni chyba na radku 0, sloupec 2147483650 \n");
}

TEST_F(Lexer, KeepsBlockDepthAndRecordsWithIt) {
  nastav_program("begin begin end x ;\n");
  g.zapisVyrazu = 1;
  for (int i = 0; i < 5; ++i) DalsiToken();
  std::vector<std::pair<std::string, int>> zaznam;
  for (const Prvek* p = g.tokenyVyrazu.posledni; p != nullptr; p = p->predchozi)
    zaznam.emplace_back(p->nazev, p->scope);
  EXPECT_EQ(zaznam, (std::vector<std::pair<std::string, int>>{
                        {"begin", 1}, {"begin", 2}, {"end", 1}, {"x", 1}, {";", 1}}));
  EXPECT_EQ(JePrazdny(g.tokenyPodminky), 1);
}

struct ohlas_chybu {
  const char* vstup;
  const char* zprava;  // the lexical error message
  const char* token;   // the current token after it: unchanged
};

class LexerErrors : public Interp, public ::testing::WithParamInterface<ohlas_chybu> {};

TEST_P(LexerErrors, ReportPositionAndFreezeTheToken) {
  const ohlas_chybu& c = GetParam();
  nastav_program(std::string("prev ") + c.vstup + "\n");
  DalsiToken();
  zachyt_vystup();
  DalsiToken();
  EXPECT_EQ(vystup(), c.zprava) << c.vstup;
  EXPECT_EQ(g.lexChyba, 1);
  EXPECT_STREQ(g.aktToken, c.token);
  // The next request ends the run at once, silently.
  EXPECT_EQ(status_of([] { DalsiToken(); }), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LexerErrors,
    ::testing::Values(ohlas_chybu{"1. ", "\nLexikalni chyba na radku 0, sloupec 8 \n", "prev"},
                      ohlas_chybu{"1.E5", "\nLexikalni chyba na radku 0, sloupec 8 \n", "prev"},
                      ohlas_chybu{"12Ex", "\nLexikalni chyba na radku 0, sloupec 9 \n", "prev"},
                      ohlas_chybu{"1.5E-x", "\nLexikalni chyba na radku 0, sloupec 11 \n", "prev"},
                      ohlas_chybu{"E+x", "\nLexikalni chyba na radku 0, sloupec 8 \n", "prev"},
                      ohlas_chybu{"$1", "\nLexikalni chyba na radku 0, sloupec 7 \n", "prev"},
                      ohlas_chybu{"$_-", "\nLexikalni chyba na radku 0, sloupec 8 \n", "prev"},
                      ohlas_chybu{"_ ", "\nLexikalni chyba na radku 0, sloupec 7 \n", "prev"},
                      ohlas_chybu{"\r", "\nLexikalni chyba na radku 0, sloupec 6 \n", "prev"},
                      ohlas_chybu{"[", "\nLexikalni chyba na radku 0, sloupec 6 \n", "prev"},
                      ohlas_chybu{"\xE9", "\nLexikalni chyba na radku 0, sloupec 6 \n", "prev"}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(Lexer, TokenOf254CharactersFitsAndThe255thIsAnError) {
  const std::string dlouhe(254, 'w');
  nastav_program(dlouhe + " " + dlouhe + "w\n");
  DalsiToken();
  EXPECT_EQ(std::string(g.aktToken), dlouhe);
  zachyt_vystup();
  DalsiToken();
  EXPECT_EQ(vystup(), "\nLexikalni chyba na radku 0, sloupec 510 \n");
  EXPECT_EQ(std::string(g.aktToken), dlouhe);
}

// The same limit for every kind of token the lexer may take in one pass: a word, a
// variable, digits, a string.
TEST_F(Lexer, EveryKindOfTokenFits254CharactersAndNotMore) {
  // A token of n characters of the kind its first character names.
  const auto tvar = [](char druh, std::size_t n) {
    std::string t(n, druh == '$' ? 'v' : druh == '"' ? 's' : druh);
    t.front() = druh;
    if (druh == '"') t.back() = '"';
    return t;
  };
  for (const char druh : {'w', '$', '1', '"'}) {
    nastav_program(tvar(druh, 254) + " " + tvar(druh, 255) + "\n");
    DalsiToken();
    EXPECT_EQ(std::string(g.aktToken), tvar(druh, 254)) << druh;
    zachyt_vystup();
    DalsiToken();
    EXPECT_EQ(vystup(), "\nLexikalni chyba na radku 0, sloupec 510 \n") << druh;
    SetUp();  // a fresh state for the next kind: the error froze the lexer
  }
}

// Tokens that begin in one block of the file and end in the next: every token of the list
// is made to cross the edge of the 64 KiB block at every one of its characters, and must
// read as it was written, with the line and column counted across the edge.
TEST_F(Lexer, TokensAcrossTheEdgeOfTheReadBlock) {
  const Tokeny tokeny = {{"$promenna_1", 1}, {"==", 4},  {"slovo", 2},  {"12345", 9},
                         {"\"a b\"", 11},    {"<", 4},   {"1.5E+3", 9}, {";", 3},
                         {"\"x\\\"y\"", 11}, {"e12", 2}, {"=", 12},     {"(", 4},
                         {"else", 2},        {"e-2", 9}, {"!=", 4},     {"end", 2}};
  std::string telo;
  for (const auto& [text, typ] : tokeny)
    telo += text + (typ == 9 ? "\n" : typ == 3 ? "# a comment\n" : " ");
  telo += "konec ";
  for (std::size_t posun = 0; posun < telo.size(); ++posun) {
    SetUp();
    std::string program;
    while (program.size() + 81 < 65536 - telo.size() + posun)
      program += std::string(80, ' ') + "\n";
    program += std::string(65536 - telo.size() + posun - program.size(), ' ');
    nastav_program(program + telo + "x\n");
    Tokeny precteno;
    for (std::size_t i = 0; i <= tokeny.size(); ++i) {
      DalsiToken();
      ASSERT_EQ(g.lexChyba, 0);
      precteno.emplace_back(g.aktToken, g.typTokenu);
      // The text the parser tests, however the token was taken.
      ASSERT_EQ(g.idTokenu, rozpoznej(g.aktToken, g.delka)) << g.aktToken << " " << posun;
    }
    ASSERT_EQ(precteno.back(), (std::pair<std::string, int>{"konec", 2})) << posun;
    precteno.pop_back();
    ASSERT_EQ(precteno, tokeny) << posun;
    // After "konec" and the blank read as its look-ahead.
    const std::string precteny = program + telo;
    ASSERT_EQ(g.aktRadek, std::count(precteny.begin(), precteny.end(), '\n')) << posun;
    ASSERT_EQ(g.aktSloupec, static_cast<std::int64_t>(precteny.size() - 1 - precteny.rfind('\n')))
        << posun;
  }
}

TEST_F(Lexer, CommentsMayBeOfAnyLength) {
  nastav_program("# " + std::string(100000, 'c') + "\n.[" + std::string(100000, ']') + "]. x\n");
  DalsiToken();
  EXPECT_STREQ(g.aktToken, "x");
  EXPECT_EQ(g.aktRadek, 2);  // counting the look-ahead newline after x
}

TEST_F(Lexer, EndOfInputEndsTheRun) {
  nastav_program("begin");
  EXPECT_EQ(status_of([] { DalsiToken(); }), 1);
}

}  // namespace
}  // namespace interp::test
