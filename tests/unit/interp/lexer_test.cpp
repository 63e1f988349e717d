#include "lexer.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"
#include "interp_tokens.h"
#include "lexer_inputs.h"

namespace interp::test {
namespace {

using Tokeny = std::vector<std::pair<std::string, int>>;

struct Pripad {
  const char* vstup;
  Tokeny tokeny;
};

// Each input is followed by a newline, so the last token has its look-ahead and the end of
// the input (which ends the run) is never reached.
class LexerTable : public ::testing::TestWithParam<Pripad> {};

TEST_P(LexerTable, Tokens) {
  const Pripad& p = GetParam();
  load(std::string(p.vstup) + "\n");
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
    ::testing::Values(
        Pripad{"$x=5;", {{"$x", kPromenna}, {"=", kPrirazeni}, {"5", kCislo}, {";", kStrednik}}},
        Pripad{"a<=b a==b a=b",
               {{"a", kSlovo},
                {"<=", kOperator},
                {"b", kSlovo},
                {"a", kSlovo},
                {"==", kOperator},
                {"b", kSlovo},
                {"a", kSlovo},
                {"=", kPrirazeni},
                {"b", kSlovo}}},
        Pripad{"! != > >= <",
               {{"!", kOperator},
                {"!=", kOperator},
                {">", kOperator},
                {">=", kOperator},
                {"<", kOperator}}},
        Pripad{"1.5E+3 .25 3E7 .5E2 1.5E-2",
               {{"1.5E+3", kCislo},
                {".25", kCislo},
                {"3E7", kCislo},
                {".5E2", kCislo},
                {"1.5E-2", kCislo}}},
        // After digits only an upper-case E starts an exponent.
        Pripad{"12e5 E+5 e-3 E5 e12x E e",
               {{"12", kCislo},
                {"e5", kSlovo},
                {"E+5", kCislo},
                {"e-3", kCislo},
                {"E5", kSlovo},
                {"e12x", kSlovo},
                {"E", kSlovo},
                {"e", kSlovo}}},
        Pripad{"\"a\\\"b\" \"x y\"", {{"\"a\\\"b\"", kRetezec}, {"\"x y\"", kRetezec}}},
        Pripad{"$_a $a_1 _b __",
               {{"$_a", kPromenna}, {"$a_1", kPromenna}, {"_b", kSlovo}, {"__", kSlovo}}},
        Pripad{"a . b .[ x ]]. c", {{"a", kSlovo}, {".", kTecka}, {"b", kSlovo}, {"c", kSlovo}}},
        Pripad{"begin # comment ; end\nend", {{"begin", kSlovo}, {"end", kSlovo}}},
        Pripad{"(%&*+,-/{|})",
               {{"(", kOperator},
                {"%", kOperator},
                {"&", kOperator},
                {"*", kOperator},
                {"+", kOperator},
                {",", kOperator},
                {"-", kOperator},
                {"/", kOperator},
                {"{", kOperator},
                {"|", kOperator},
                {"}", kOperator},
                {")", kOperator}}},
        Pripad{"READ begin1", {{"READ", kSlovo}, {"begin1", kSlovo}}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(Lexer, CountsLinesFromZeroAndColumnsFromOne) {
  load("begin\n  x\n");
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
TEST(Lexer, LineCountPassesTwoToTheThirtyFirst) {
  load("a\n\n# x\n\"s\n\" b [\n");
  g.aktRadek = 2147483646;  // 2^31 - 2
  DalsiToken();
  DalsiToken();
  DalsiToken();
  EXPECT_STREQ(g.aktToken, "b");
  EXPECT_EQ(g.aktRadek, 2147483650);
  take_output();
  DalsiToken();
  EXPECT_EQ(output(), "\nLexikalni chyba na radku 2147483650, sloupec 5 \n");
}

TEST(Lexer, ColumnPassesTwoToTheThirtyFirst) {
  load("abc [\n");
  g.aktSloupec = 2147483645;  // 2^31 - 3
  DalsiToken();
  take_output();
  DalsiToken();
  EXPECT_EQ(output(), "\nLexikalni chyba na radku 0, sloupec 2147483650 \n");
}

TEST(Lexer, KeepsBlockDepthAndRecordsWithIt) {
  load("begin begin end x ;\n");
  g.zapisVyrazu = 1;
  for (int i = 0; i < 5; ++i) DalsiToken();
  std::vector<std::pair<std::string, int>> zaznam;
  for (const Prvek* p = g.tokenyVyrazu.posledni; p != nullptr; p = p->predchozi)
    zaznam.emplace_back(p->nazev, p->scope);
  EXPECT_EQ(zaznam, (std::vector<std::pair<std::string, int>>{{"begin", kPromenna},
                                                              {"begin", kSlovo},
                                                              {"end", kPromenna},
                                                              {"x", kPromenna},
                                                              {";", kPromenna}}));
  EXPECT_EQ(JePrazdny(g.tokenyPodminky), 1);
}

struct ohlas_chybu {
  const char* vstup;
  const char* zprava;  // the lexical error message
  const char* token;   // the current token after it: unchanged
};

class LexerErrors : public ::testing::TestWithParam<ohlas_chybu> {};

TEST_P(LexerErrors, ReportPositionAndFreezeTheToken) {
  const ohlas_chybu& c = GetParam();
  load(std::string("prev ") + c.vstup + "\n");
  DalsiToken();
  take_output();
  DalsiToken();
  EXPECT_EQ(output(), c.zprava) << c.vstup;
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

TEST(Lexer, TokenOf254CharactersFitsAndThe255thIsAnError) {
  load("");
  const std::string dlouhe(254, 'w');
  load(dlouhe + " " + dlouhe + "w\n");
  DalsiToken();
  EXPECT_EQ(std::string(g.aktToken), dlouhe);
  take_output();
  DalsiToken();
  EXPECT_EQ(output(), "\nLexikalni chyba na radku 0, sloupec 510 \n");
  EXPECT_EQ(std::string(g.aktToken), dlouhe);
}

// The same limit for every kind of token the lexer may take in one pass: a word, a
// variable, digits, a string.
TEST(Lexer, EveryKindOfTokenFits254CharactersAndNotMore) {
  load("");
  // A token of n characters of the kind its first character names.
  const auto tvar = [](char druh, std::size_t n) {
    std::string t(n, druh == '$' ? 'v' : druh == '"' ? 's' : druh);
    t.front() = druh;
    if (druh == '"') t.back() = '"';
    return t;
  };
  for (const char druh : {'w', '$', '1', '"'}) {
    load(tvar(druh, 254) + " " + tvar(druh, 255) + "\n");
    DalsiToken();
    EXPECT_EQ(std::string(g.aktToken), tvar(druh, 254)) << druh;
    take_output();
    DalsiToken();
    EXPECT_EQ(output(), "\nLexikalni chyba na radku 0, sloupec 510 \n") << druh;
  }
}

// Tokens that begin in one block of the file and end in the next: every token of the list
// is made to cross the edge of the read block at every one of its characters, and must
// read as it was written, with the line and column counted across the edge.
TEST(Lexer, TokensAcrossTheEdgeOfTheReadBlock) {
  load("");
  const Tokeny tokeny = {
      {"$promenna_1", kPromenna}, {"==", kOperator}, {"slovo", kSlovo},  {"12345", kCislo},
      {"\"a b\"", kRetezec},      {"<", kOperator},  {"1.5E+3", kCislo}, {";", kStrednik},
      {"\"x\\\"y\"", kRetezec},   {"e12", kSlovo},   {"=", kPrirazeni},  {"(", kOperator},
      {"else", kSlovo},           {"e-2", kCislo},   {"!=", kOperator},  {"end", kSlovo}};
  std::string telo;
  for (const auto& [text, typ] : tokeny)
    telo += text + (typ == kCislo ? "\n" : typ == kStrednik ? "# a comment\n" : " ");
  telo += "konec ";
  for (std::size_t posun = 0; posun < telo.size(); ++posun) {
    std::string program;
    // An edge of the read block beyond the body's length, however small the blocks are.
    const std::size_t blok = sizeof g.vstup.buf;
    const std::size_t hrana = blok * (1 + telo.size() / blok);
    while (program.size() + 81 < hrana - telo.size() + posun)
      program += std::string(80, ' ') + "\n";
    program += std::string(hrana - telo.size() + posun - program.size(), ' ');
    load(program + telo + "x\n");
    Tokeny precteno;
    for (std::size_t i = 0; i <= tokeny.size(); ++i) {
      DalsiToken();
      ASSERT_EQ(g.lexChyba, 0);
      precteno.emplace_back(g.aktToken, g.typTokenu);
      // The text the parser tests, however the token was taken.
      ASSERT_EQ(g.idTokenu, rozpoznej(g.aktToken, g.delka)) << g.aktToken << " " << posun;
    }
    ASSERT_EQ(precteno.back(), (std::pair<std::string, int>{"konec", kSlovo})) << posun;
    precteno.pop_back();
    ASSERT_EQ(precteno, tokeny) << posun;
    // After "konec" and the blank read as its look-ahead.
    const std::string precteny = program + telo;
    ASSERT_EQ(g.aktRadek, std::count(precteny.begin(), precteny.end(), '\n')) << posun;
    ASSERT_EQ(g.aktSloupec, static_cast<std::int64_t>(precteny.size() - 1 - precteny.rfind('\n')))
        << posun;
  }
}

TEST(Lexer, CommentsMayBeOfAnyLength) {
  load("# " + std::string(100000, 'c') + "\n.[" + std::string(100000, ']') + "]. x\n");
  DalsiToken();
  EXPECT_STREQ(g.aktToken, "x");
  EXPECT_EQ(g.aktRadek, 2);  // counting the look-ahead newline after x
}

TEST(Lexer, EndOfInputEndsTheRun) {
  load("begin");
  EXPECT_EQ(status_of([] { DalsiToken(); }), 1);
}

// The fast path takes only what the automaton would take, and the same way: the same tokens,
// lines, columns, depths and end on every program of the golden cases and the examples, on each
// of them cut short at every byte and moved across the read block's edge, and on random mixes
// of tokens and bytes.
TEST(Lexer, FastPathReadsAsTheAutomatonDoes) {
  const auto programs = unit::programs_under(
      {GOLDEN_DIR "/tamburk", GOLDEN_DIR "/pelvo", GOLDEN_DIR "/../../examples"},
      [](const auto& p) { return p.filename() == "komando1"; });
  ASSERT_GT(programs.size(), 50u);
  unit::for_each_lexer_input(
      programs, sizeof g.vstup.buf,
      {"begin", "end", "$a_1", "$_",    "=",          "==",    "!=",       "<=",
       ";",     ",",   "(",    ")",     "12.5E+3",    "1.",    ".5",       ".",
       "E+",    "e1",  "_x",   "\"s\"", "\"a\\\"b\"", "# c\n", ".[ c ]].", ".[",
       "].",    "]",   "\n",   " ",     "\r",         "\xff",  "x"},
      23, [](const std::string& src) {
        EXPECT_EQ(tokens_of(src, false), tokens_of(src, true)) << testing::PrintToString(src);
      });
}

}  // namespace
}  // namespace interp::test
