// What the kit's generator and shrinker promise: programs fixed by seed and index, every
// statement kind, operator and mutation reached, valid programs that our programs mostly accept,
// and shrunk cases that keep the difference and lose everything else.
#include "gen.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/input.h"
#include "common/out.h"
#include "driver.h"
#include "run.h"
#include "shrink.h"

namespace conform {
namespace {

constexpr uint64_t kPrograms = 3000;

TEST(Generator, ProgramsAreFixedBySeedAndIndex) {
  for (Language lang : {Language::kVelt, Language::kInterp}) {
    size_t differ = 0;
    for (uint64_t i = 0; i < 50; ++i) {
      const Case a = generate(lang, 7, i), b = generate(lang, 7, i);
      EXPECT_EQ(a.program, b.program);
      EXPECT_EQ(a.input, b.input);
      EXPECT_EQ(a.form, b.form);
      differ += generate(lang, 8, i).program != a.program;
    }
    EXPECT_GE(differ, 45u);
  }
}

struct Coverage {
  Language lang;
  std::vector<std::string_view> tokens;  // each must stand alone in some valid program
};

// Keywords and operators with a blank or a line break on either side, so that "<" is not
// counted where only "<=" was written.
TEST(Generator, ReachesEveryStatementKindOperatorAndForm) {
  const std::vector<Coverage> table = {
      {Language::kVelt, {"{",     "}",  ":=", ";", ",", "while", "if", "else", "function", "read",
                         "write", "&&", "||", "!", "<", ">",     "<=", ">=",   "<>",       "=",
                         "+",     "-",  "*",  "/", "%", "^",     "(",  ")"}},
      {Language::kInterp,
       {"begin",  "end",   "=",  ";",    ",",    "if",    "then",      "else",
        "endif",  "while", "do", "done", "read", "write", "procedura", "identifikator",
        "return", "&",     "|",  "!",    "<",    ">",     "<=",        ">=",
        "==",     "!=",    "+",  "-",    "*",    "/",     ".",         "(",
        ")"}},
  };
  for (const Coverage& c : table) {
    std::vector<bool> seen(c.tokens.size());
    std::vector<bool> forms(5);
    bool comment = false, input = false;
    for (uint64_t i = 0; i < kPrograms; ++i) {
      const Case g = generate(c.lang, 3, i);
      forms[static_cast<size_t>(g.form)] = true;
      input |= !g.input.empty();
      if (g.form != Form::kValid) continue;
      comment |= g.program.find("note") != std::string::npos;
      std::string spaced(1, ' ');
      spaced.append(g.program).push_back(' ');
      for (char& ch : spaced)
        if (ch == '\n' || ch == '\t') ch = ' ';
      for (size_t t = 0; t < c.tokens.size(); ++t) {
        std::string alone(1, ' ');
        alone.append(c.tokens[t]).push_back(' ');
        if (!seen[t]) seen[t] = spaced.find(alone) != spaced.npos;
      }
    }
    for (size_t t = 0; t < c.tokens.size(); ++t) EXPECT_TRUE(seen[t]) << c.tokens[t];
    for (size_t f = 0; f < forms.size(); ++f) EXPECT_TRUE(forms[f]) << f;
    EXPECT_TRUE(comment);
    EXPECT_EQ(input, c.lang == Language::kInterp);
  }
}

// A generator whose table drifted from the grammar would give programs our programs refuse:
// most valid ones must run to their end, and most near-valid ones must not.
TEST(Generator, ValidProgramsAreMostlyAcceptedAndMutatedOnesMostlyNot) {
  size_t valid[2] = {}, accepted[2] = {}, mutated[2] = {}, refused[2] = {};
  for (uint64_t i = 0; i < kPrograms; ++i) {
    for (int l = 0; l < 2; ++l) {
      const Case g = generate(l == 0 ? Language::kVelt : Language::kInterp, 5, i);
      std::string out;
      bool ok;
      const common::Input program = common::memory(g.program.data(), g.program.size());
      if (l == 0) {
        const char* argv[] = {"velt", "prog.velt", nullptr};
        ok = velt::run(2, argv, program, common::string_sink(out)) == 0;
      } else {
        interp::run(program, common::memory(g.input.data(), g.input.size()),
                    common::string_sink(out));
        ok = out.size() >= 15 && out.compare(out.size() - 15, 15, "Konec souboru.\n") == 0;
      }
      if (g.form == Form::kValid) {
        ++valid[l];
        accepted[l] += ok;
      } else if (g.form != Form::kBytesCorrupted) {
        ++mutated[l];
        refused[l] += !ok;
      }
    }
  }
  for (int l = 0; l < 2; ++l) {
    EXPECT_GT(accepted[l] * 10, valid[l] * 7) << l << ": " << accepted[l] << " of " << valid[l];
    EXPECT_GT(refused[l] * 10, mutated[l] * 5) << l << ": " << refused[l] << " of " << mutated[l];
  }
}

// The first generated program holding all of the needles.
Case holding(Language lang, std::vector<std::string_view> needles) {
  for (uint64_t i = 0;; ++i) {
    Case c = generate(lang, 9, i);
    bool all = true;
    for (std::string_view n : needles) all &= c.program.find(n) != std::string::npos;
    if (all) return c;
  }
}

TEST(Shrinker, KeepsTheDifferenceAndNotOneByteMore) {
  struct Row {
    Language lang;
    std::string_view a, b;
  };
  for (const Row& r : {Row{Language::kVelt, "while", "%"}, Row{Language::kInterp, "read", "."}}) {
    const Case c = holding(r.lang, {r.a, r.b});
    size_t calls = 0;
    const auto fails = [&](const Case& t) {
      ++calls;
      return t.program.find(r.a) != std::string::npos && t.program.find(r.b) != std::string::npos;
    };
    const Shrunk s = shrink(c, fails, 100000);
    EXPECT_EQ(s.tries, calls);
    EXPECT_TRUE(fails(s.smallest)) << s.smallest.program;
    EXPECT_EQ(s.smallest.program.size(), r.a.size() + r.b.size()) << s.smallest.program;
    EXPECT_TRUE(s.smallest.input.empty());  // the input played no part
  }
}

TEST(Shrinker, ShrinksTheInputToTheWordThatMatters) {
  Case c;
  c.program = "begin read($x) end";
  c.input = "5 12abc inf\nnan 7 ";
  const Shrunk s = shrink(
      c, [](const Case& t) { return t.input.find("inf") != std::string::npos; }, 100000);
  EXPECT_EQ(s.smallest.input, "inf\n");
  EXPECT_EQ(s.smallest.program, "");
}

TEST(Shrinker, StopsAtItsBudgetWithACaseThatStillFails) {
  const Case c = holding(Language::kVelt, {"while"});
  size_t calls = 0;
  const Shrunk s = shrink(
      c,
      [&](const Case& t) {
        ++calls;
        return t.program.find("while") != std::string::npos;
      },
      10);
  EXPECT_EQ(calls, 10u);
  EXPECT_EQ(s.tries, 10u);
  EXPECT_NE(s.smallest.program.find("while"), std::string::npos);
  EXPECT_LT(s.smallest.program.size(), c.program.size());
}

}  // namespace
}  // namespace conform
