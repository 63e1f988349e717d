#include "lexer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"
#include "lexer_inputs.h"
#include "velt_tokens.h"

namespace velt {
namespace {

using Tokens = std::vector<std::pair<int, std::string>>;

// Every token up to the end of the input (a token the end cuts off included).
Tokens tokens(std::string_view src) {
  test::load(src);
  Tokens got;
  for (;;) {
    lex();
    if (file.eof && t.text[0] == '\0') return got;
    got.emplace_back(t.type, t.text);
  }
}

struct TokenCase {
  const char* src;
  Tokens want;
};

TEST(Lexer, TokenShapesAndTypes) {
  const TokenCase cases[] = {
      {"abc_d1 while if else function read write ",
       {{kKlicSlovo, "abc_d1"},
        {kKlicSlovo, "while"},
        {kKlicSlovo, "if"},
        {kKlicSlovo, "else"},
        {kKlicSlovo, "function"},
        {kKlicSlovo, "read"},
        {kKlicSlovo, "write"}}},
      {"$x1$ $1$ $_a_$ ", {{kPromenna, "x1"}, {kPromenna, "1"}, {kPromenna, "_a_"}}},
      {"12.5 007 ", {{kCislo, "12.5"}, {kCislo, "007"}}},
      {"-5 +5 - 5 + ",
       {{kCislo, "-5"}, {kCislo, "+5"}, {kOperator, "-"}, {kCislo, "5"}, {kOperator, "+"}}},
      {"$a$-1 ", {{kPromenna, "a"}, {kCislo, "-1"}}},
      {"<= <> >= && || := ",
       {{kOperator, "<="},
        {kOperator, "<>"},
        {kOperator, ">="},
        {kOperator, "&&"},
        {kOperator, "||"},
        {kPrirad, ":="}}},
      {"=< != ", {{kOperator, "="}, {kOperator, "<"}, {kOperator, "!"}, {kOperator, "="}}},
      {"$a$<$b$ ", {{kPromenna, "a"}, {kOperator, "<"}, {kPromenna, "b"}}},
      {"\"s\"<1>\"t\" ",
       {{kRetezec, "s"}, {kOperator, "<"}, {kCislo, "1"}, {kOperator, ">"}, {kRetezec, "t"}}},
      {"! % ( ) * / = ^ ; , { } ",
       {{kOperator, "!"},
        {kOperator, "%"},
        {kOperator, "("},
        {kOperator, ")"},
        {kOperator, "*"},
        {kOperator, "/"},
        {kOperator, "="},
        {kOperator, "^"},
        {kUkonznak, ";"},
        {kCarka, ","},
        {kBlok, "{"},
        {kBlok, "}"}}},
      {"while(", {{kKlicSlovo, "while"}, {kOperator, "("}}},
      {"\"\\\"a\" \"\" \":=\" \"\\n\" ",
       {{kRetezec, "\"a"}, {kRetezec, ""}, {kRetezec, ":="}, {kRetezec, "n"}}},
      {"\"two\nlines\" ", {{kRetezec, "two\nlines"}}},
      {"[> a comment\n[[ ] ]] x ", {{kKlicSlovo, "x"}}},
      // Control bytes after one closing bracket keep the comment ready to close.
      {"[[ a ]\r] x ", {{kKlicSlovo, "x"}}},
      {"[[ a ]x] ]] x ", {{kKlicSlovo, "x"}}},
      {"1a ", {{kCislo, "1"}, {kKlicSlovo, "a"}}},
  };
  for (const TokenCase& c : cases) EXPECT_EQ(tokens(c.src), c.want) << c.src;
}

TEST(Lexer, EndOfInputReturnsWhatItCutOff) {
  const TokenCase cases[] = {
      {"\"open string", {{kRetezec, "open string"}}},
      {"x -", {{kKlicSlovo, "x"}, {kCislo, "-"}}},  // a lone sign keeps the type of its first byte
      {"$var", {{kPromenna, "var"}}},
      {"x &", {{kKlicSlovo, "x"}, {kOperator, "&"}}},
      {"x :", {{kKlicSlovo, "x"}, {kOperator, ":"}}},
      {"x [[ never closed", {{kKlicSlovo, "x"}}},
  };
  for (const TokenCase& c : cases) EXPECT_EQ(tokens(c.src), c.want) << c.src;

  // Once ended, every call returns an empty text and leaves the type alone.
  test::load("x \"\"");
  lex();
  lex();
  EXPECT_STREQ(t.text, "");
  EXPECT_EQ(t.type, kKlicSlovo);
  lex();
  EXPECT_TRUE(file.eof);
  EXPECT_STREQ(t.text, "");
  EXPECT_EQ(t.type, kKlicSlovo);
}

TEST(Lexer, LineCounting) {
  test::load("a\n\"b\nc\" [[\n]] [> x\n d");
  lex();
  EXPECT_EQ(radek, 1);  // the newline after a is only the lookahead
  lex();
  EXPECT_EQ(radek, 3);
  lex();
  EXPECT_STREQ(t.text, "d");
  EXPECT_EQ(radek, 5);
}

// A file of more than 2^31 lines: the count goes on past the 32-bit range and the message
// shows its true value. Starting just below the limit stands in for the 2 GB of newlines.
// Comments after a token, where lex() skips them whole: after one ']', a control byte or a
// byte above 127 keeps the comment ready to close, anything else reopens it.
TEST(Lexer, CommentsBetweenTokens) {
  const char* cases[] = {
      "x [[ a ]\r] y ", "x [[ a ]\xff] y ", "x [[ a ]x] ]] y ", "x [[ ]\n]\n]] y ",
      "x [[\n\n]]\ny ", "x [> c\n y ",      "x [> [[ \ny ",     "x [[ [> ]] y ",
  };
  for (const char* src : cases) {
    EXPECT_EQ(tokens(src), (Tokens{{kKlicSlovo, "x"}, {kKlicSlovo, "y"}})) << src;
    EXPECT_EQ(radek, 1 + std::count(src, src + std::strlen(src), '\n')) << src;
  }
}

TEST(Lexer, LineCountPassesTwoToTheThirtyFirst) {
  test::load("a\n\n[> x\n\"s\n\" .");
  radek = 2147483646;  // 2^31 - 2
  lex();
  lex();
  EXPECT_EQ(radek, 2147483650);
  EXPECT_ENDS_WITH(lex(), 2, "LEX: Spatny symbol na radku 2147483650 pobliz '.'.\n");
}

// The buffer's edge may cut a token, a run of blanks or a comment anywhere: every offset
// around it reads the same tokens, lines and trace lines.
TEST(Lexer, TokensAcrossTheBufferEdge) {
  const std::string body = "read($ab$);\n[> note\nfoo(x_1, $c$)[[ a\n]]}\nf\n";
  const Tokens want = {{kKlicSlovo, "read"}, {kOperator, "("},    {kPromenna, "ab"},
                       {kOperator, ")"},     {kUkonznak, ";"},    {kKlicSlovo, "foo"},
                       {kOperator, "("},     {kKlicSlovo, "x_1"}, {kCarka, ","},
                       {kPromenna, "c"},     {kOperator, ")"},    {kBlok, "}"},
                       {kKlicSlovo, "f"}};
  const std::string trace =
      "[klic_slovo] read\n[operator] (\n[promenna] ab\n[operator] )\n[ukonznak] ;\n"
      "[klic_slovo] foo\n[operator] (\n[klic_slovo] x_1\n[carka] ,\n[promenna] c\n"
      "[operator] )\n[blok] }\n[klic_slovo] f\n";
  // An edge of the read block beyond the body's length, however small the blocks are.
  const size_t edge = sizeof file.buf * (1 + body.size() / sizeof file.buf);
  for (size_t pad = edge - body.size() - 1; pad <= edge + 1; ++pad) {
    EXPECT_EQ(tokens(std::string(pad, ' ') + body), want) << pad;
    EXPECT_EQ(radek, 6) << pad;
    test::load(std::string(pad, ' ') + body);
    debug = 1;
    while (!file.eof) lex();
    EXPECT_EQ(test::output(), trace) << pad;
  }
}

TEST(Lexer, TextsStayValidForTheRun) {
  std::string src;
  for (int i = 0; i < 20000; ++i) {
    std::string n = std::to_string(i);
    src.append("name").append(n).append(" \"s").append(n).append("\" ");
  }
  test::load(src);
  std::vector<const char*> held;
  for (int i = 0; i < 40000; ++i) held.push_back(lex());
  for (int i = 0; i < 20000; ++i) {
    std::string n = std::to_string(i);
    ASSERT_EQ(std::string(held[2 * i]), std::string("name").append(n));
    ASSERT_EQ(std::string(held[2 * i + 1]), std::string("s").append(n));
  }
}

// A name met again may share the text stored when it was met first: names that share their
// first bytes, of every length around the 16 bytes such a text is known by, and more names
// than it keeps, read back as written, as variables too, and a new run shares nothing with
// the one before.
TEST(Lexer, NamesMetAgainReadBackTheSame) {
  std::vector<std::string> names;
  for (int n = 2; n <= 20; ++n) names.push_back(std::string("abcdefghijklmnopqrst", n));
  for (int n = 2; n <= 20; ++n) names.push_back(std::string(n - 1, 'a') + "b");
  for (int i = 0; i < 10000; ++i)
    names.push_back(std::string("n").append(std::to_string(i % 5000)));
  std::string src;
  Tokens want;
  for (int round = 0; round < 2; ++round)
    for (const std::string& name : names) {
      src.append(name).append(" $").append(name).append("$ ");
      want.emplace_back(kKlicSlovo, name);
      want.emplace_back(kPromenna, name);
    }
  EXPECT_EQ(tokens(src), want);

  // The first run's text is stored where the second run stores another first (a first
  // token, read before the buffer is filled, goes by the automaton alone and is not kept).
  EXPECT_EQ(tokens("x onlyhere "), (Tokens{{kKlicSlovo, "x"}, {kKlicSlovo, "onlyhere"}}));
  EXPECT_EQ(tokens("x other onlyhere "),
            (Tokens{{kKlicSlovo, "x"}, {kKlicSlovo, "other"}, {kKlicSlovo, "onlyhere"}}));
}

TEST(Lexer, DebugTrace) {
  test::load("while($a$) }");
  debug = 1;
  while (!file.eof) lex();
  EXPECT_EQ(test::output(), "[klic_slovo] while\n[operator] (\n[promenna] a\n[operator] )\n");
}

TEST(LexerDeath, LexicalErrorsShowTheTextUpToTheOffendingByte) {
  const std::pair<const char*, const char*> cases[] = {
      {"x _abc", "LEX: Spatny symbol na radku 1 pobliz '_'.\n"},
      {"\n.5", "LEX: Spatny symbol na radku 2 pobliz '.'.\n"},
      {"12.;", "LEX: Spatny symbol na radku 1. Ocekavana cislice pobliz '12.;'.\n"},
      {"abc_ ", "LEX: Spatny symbol na radku 1. Ocekavano [a-zA-Z0-9_] pobliz 'abc_ '.\n"},
      {"$$", "LEX: Spatny symbol na radku 1. Ocekavano [a-zA-Z0-9_] pobliz '$'.\n"},
      {"$ab%", "LEX: Spatny symbol na radku 1. Ocekavano [a-zA-Z0-9_$] pobliz 'ab%'.\n"},
      {"[x", "LEX: Spatny symbol na radku 1. Ocekavano '>' nebo '[' pobliz 'x'.\n"},
      {"&x", "LEX: Spatny symbol na radku 1. Ocekavano '&' pobliz '&x'.\n"},
      {"|x", "LEX: Spatny symbol na radku 1. Ocekavano '|' pobliz '|x'.\n"},
      {":x", "LEX: Spatny symbol na radku 1. Ocekavano '=' pobliz ':x'.\n"},
  };
  for (auto [src, message] : cases) {
    test::load(src);
    EXPECT_ENDS_WITH(for (;;) lex(), 2, message) << src;
  }
}

TEST(LexerDeath, TextLimitIs4000Characters) {
  std::string word(kMaxText, 'a');
  EXPECT_EQ(tokens(word), (Tokens{{kKlicSlovo, word}}));
  EXPECT_EQ(tokens("\"" + std::string(kMaxText - 1, 's') + "\" "),
            (Tokens{{kRetezec, std::string(kMaxText - 1, 's')}}));
  EXPECT_EQ(tokens("$" + std::string(kMaxText - 1, 'v') + "$ "),
            (Tokens{{kPromenna, std::string(kMaxText - 1, 'v')}}));
  EXPECT_EQ(tokens(word.substr(1) + "("), (Tokens{{kKlicSlovo, word.substr(1)}, {kOperator, "("}}));

  // The byte after a full text fails whatever it is, even a blank or a closing quote.
  for (std::string src : {word + "a", word + " ", "\"" + word + "\"", "$" + word + "$ "}) {
    test::load(src);
    EXPECT_ENDS_WITH(for (;;) lex(), 1, "LEX ERROR: moc dlouhy slovo\n");
  }
}

// The fast path takes only what the automaton would take, and the same way: the same tokens,
// lines, trace lines and end on every program of the golden cases and the examples, on each of
// them cut short at every byte and moved across the read block's edge, and on random mixes of
// tokens and bytes.
TEST(Lexer, FastPathReadsAsTheAutomatonDoes) {
  const auto programs =
      unit::programs_under({GOLDEN_DIR "/velt", GOLDEN_DIR "/../../examples"},
                           [](const auto& p) { return p.extension() == ".velt"; });
  ASSERT_GT(programs.size(), 50u);
  unit::for_each_lexer_input(
      programs, sizeof file.buf,
      {"{",  "}",     "(",      ")",  "$a_1$", ":=", ";",    ",",  "12.5", "-",
       "+7", "\"s\"", "\"\\\"", "f_", "while", "<>", "<=",   "&&", "||",   "[>",
       "[[", "]]",    "]",      "\n", " ",     "\r", "\xff", "x",  "1."},
      19, [](const std::string& src) {
        EXPECT_EQ(tokens_of(src, false), tokens_of(src, true)) << testing::PrintToString(src);
      });
}

}  // namespace
}  // namespace velt
