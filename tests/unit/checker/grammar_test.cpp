/*
 * Runs velt's grammar routines on programs held in memory and checks what they print and how they
 * end the run. Each test resets state with test::load and calls lex() once so the current token
 * holds the first token. It then calls one routine, or VELT() for a whole program. Failures are
 * checked for status 3 and the tail of the captured output. Successes are checked by their output,
 * the variable table and the nesting counter hloubka.
 */
#include "grammar.h"

#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "lexer.h"
#include "vars.h"

namespace velt {
namespace {

const std::string kSyntax = "SYNTAX ERROR na radku 1 pobliz ";

// Messages that no whole program reaches (the caller has already checked the token, or an
// inner tail routine reports first) still belong to their routines.
TEST(GrammarDeath, RoutinesReportTheirOwnMessages) {
  struct Case {
    // Takes no arguments: each routine works on the token lex() has already read.
    void (*routine)();
    const char* src;
    std::string message;
  };
  const Case cases[] = {
      {CYKLUS, "x", kSyntax + "'x', ocekavano 'while'.\n"},
      {VETVENI, "x", kSyntax + "'x', ocekavano 'if'.\n"},
      {DEFFUNKCE, "x", kSyntax + "'x', ocekavano 'function'.\n"},
      {VOLFUNKCE, "5", kSyntax + "'5', ocekavan nazev funkce.\n"},
      {VSTUP, "x", kSyntax + "'x', ocekavano 'read'.\n"},
      {VYSTUP, "x", kSyntax + "'x', ocekavano 'write'.\n"},
      {PRIRAZENI, "x", kSyntax + "'x', ocekavan nazev promenne.\n"},
      {LOGVYRAZ_, "x", kSyntax + "'x', ocekavano '&&' nebo '||'.\n"},
      {LV2_, "x", kSyntax + "'x', ocekavano '<', '>', '<=', '>=', '<>' nebo '='.\n"},
      {AVYRAZ_, "x", kSyntax + "'x', ocekavano '+' nebo '-'.\n"},
      {AV1_, "x", kSyntax + "'x', ocekavano '*', '/' nebo '%'.\n"},
      {AV2_, "x", kSyntax + "'x', ocekavano '^'.\n"},
      {LV1, ";",
       kSyntax + "';', ocekavan nazev funkce, '(', '!', cislo, nazev promenne nebo "
                 "retezec.\n"},
      {AVYRAZ, ";",
       kSyntax + "';', ocekavan nazev funkce, '(', cislo, nazev promenne nebo "
                 "retezec.\n"},
      {AV1, "!",
       kSyntax + "'!', ocekavan nazev funkce, '(', cislo, nazev promenne nebo "
                 "retezec.\n"},
      {AV2, "}",
       kSyntax + "'}', ocekavan nazev funkce, '(', cislo, nazev promenne nebo "
                 "retezec.\n"},
      {AV3, ";",
       kSyntax + "';', ocekavano nazev funkce, '(', cislo, nazev promenne nebo "
                 "retezec.\n"},
      {BLOK, "x", kSyntax + "'x', ocekavano '{'.\n"},
      {PODMINKA, "x", kSyntax + "'x', ocekavano '('.\n"},
  };
  for (const Case& c : cases) {
    test::load(c.src);
    lex();
    // These syntax errors end the run with status 3, and the whole message must sit at the end of
    // the output.
    EXPECT_ENDS_WITH(c.routine(), 3, c.message) << c.message;
  }
}

// Text decides before type where the grammar says so: a string "}" closes a block.
TEST(Grammar, TextsAreComparedWhateverTheirType) {
  // After read($x$); the string token "}" has the text of a closing brace, so the block ends there
  // and the program is accepted with nothing printed.
  test::load("{ read($x$); \"}\"");
  lex();
  VELT();
  EXPECT_EQ(test::output(), "");
}

TEST(Grammar, AssignmentRecordsTheFirstTokenOfItsExpression) {
  const std::pair<const char*, const char*> cases[] = {
      {"{ $x$ := (1 + 2); }", "("}, {"{ $x$ := -5; }", "-5"},
      {"{ $x$ := !1; }", "!"},      {"{ $x$ := \"a b\" + 1; }", "a b"},
      {"{ $x$ := 1 + $y$; }", "1"}, {"{ $x$ := 2 * f(1, \"s\"); }", "2"},
  };
  // Each pair is a source and the value stored for x, which is the text of the expression's first
  // token: -5 is one signed number, a string keeps its blank but loses its quotes, and (1 + 2)
  // stores only "(".
  for (auto [src, value] : cases) {
    test::load(src);
    lex();
    VELT();
    EXPECT_STREQ(test::value_of("x"), value) << src;
    // Reading $y$ inside an expression adds no entry, so x stays the only one.
    EXPECT_EQ(count_vars(), 1);
  }
}

TEST(Grammar, AcceptsTheDescribedStatements) {
  const char* programs[] = {
      "{ if (1) { $a$ := 2; } else { $a$ := 3; } }",
      "{ function f($p$, $q$) { $a$ := 1; } f(1, 2); }",
      "{ function f() { $a$ := 1; } f(); }",
      "{ while (1 < 2 && 3) { read($x$); } }",
      "{ write(\"hello\"); }",
      "{ $a$ := 1 < 2 < 3; }",
      "{ $a$ := 1 + 2 - 3 * 4 / 5 % 6 ^ 7 <> 8 || !9 >= 10; }",
      "{ if (1) { read($x$); } read($y$); }",
      "{ $a$ := 1; }\n[> trailing comment\n  [[ and a block ]]  \n",
  };
  for (const char* src : programs) {
    test::load(src);
    lex();
    VELT();
    SUCCEED() << src;
  }
}

TEST(Grammar, DebugTraceNamesEveryRoutine) {
  test::load("{ read($x$); }");
  debug = 1;
  lex();
  VELT();
  // lex() runs before VELT(), so the first token's trace line comes before any routine's name.
  EXPECT_EQ(test::output(),
            "[blok] {\nVELT\nBLOK\n[klic_slovo] read\nPRIKAZ\nVSTUP\n[operator] (\n"
            "[promenna] x\n[operator] )\n[ukonznak] ;\nPR1\nSYNTAX OK\n");
}

TEST(GrammarDeath, NestingLimit) {
  auto parens = [](int n) {
    return "{ $a$ := " + std::string(n, '(') + "1" + std::string(n, ')') + "; }";
  };
  // The program's block is the first level.
  test::load(parens(kMaxDepth - 1));
  lex();
  VELT();
  // Every level entered is left again once the program is accepted.
  EXPECT_EQ(hloubka, 0);

  // One more parenthesis gives the block plus kMaxDepth parentheses, one level too many, and the
  // run stops at a '('.
  test::load(parens(kMaxDepth));
  lex();
  EXPECT_ENDS_WITH(VELT(), 3, kSyntax + "'(', prilis hluboke vnoreni.\n");
}

}  // namespace
}  // namespace velt
