// steps --tables: the automata the page draws are the ones the lexers run on. Every state and
// every byte, looked up in the exported groups, takes the step the automaton's own transition
// function takes; the productions are one per routine.

// The interpreter's headers belong to one build (interp/build.h): the tables are taken from
// the tamburk build with events.
#define INTERP_TRACE 0
#define EVENTS 1

#include "steps/tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "checker/automaton.h"
#include "interp/automaton.h"
#include "interp/lexer.h"
#include "json.h"

namespace {

// The group of `state`'s transitions that holds `byte`; fails the test when there is not
// exactly one.
const json::Value& group(const json::Value& tables, const std::string& state, int byte) {
  const json::Value* found = nullptr;
  int count = 0;
  for (const json::Value& g : tables["transitions"].items) {
    if (g["from"].text != state) continue;
    for (const json::Value& b : g["bytes"].items) {
      if (b.number == byte) {
        found = &g;
        ++count;
      }
    }
  }
  EXPECT_EQ(count, 1) << state << " " << byte;
  if (found == nullptr) throw std::runtime_error("no transition");
  return *found;
}

void one_production_per_routine(const json::Value& tables) {
  std::set<std::string> routines;
  for (const json::Value& p : tables["productions"].items) {
    EXPECT_TRUE(routines.insert(p["routine"].text).second) << p["routine"].text;
    EXPECT_NE(p["production"].text.find(" -> "), std::string::npos) << p["routine"].text;
  }
  EXPECT_GT(routines.size(), 20u);
}

TEST(Tables, VeltAutomatonIsTheLexersOwn) {
  const json::Value t = json::parse(tabulky::velt_tables());
  ASSERT_EQ(t["states"].items.size(), static_cast<size_t>(velt::nedefinovany));
  for (int s = velt::qS; s < velt::nedefinovany; ++s) {
    ASSERT_EQ(t["states"].items[s].text, velt::STAVY[s]);
    for (int c = 0; c < 256; ++c) {
      const velt::Prechod p =
          velt::prechod(static_cast<velt::Stav>(s), static_cast<unsigned char>(c));
      const json::Value& g = group(t, velt::STAVY[s], c);
      const std::string where = std::string(velt::STAVY[s]) + " " + std::to_string(c);
      if (p.chyba != nullptr) {
        EXPECT_EQ(g["action"].text, "error") << where;
        EXPECT_EQ(g["message"].text, p.chyba) << where;
      } else if (p.konec) {
        EXPECT_EQ(g["action"].text, "end") << where;
      } else {
        EXPECT_EQ(g["action"].text, p.zahod ? "drop" : "append") << where;
        EXPECT_EQ(g["to"].text, velt::STAVY[p.dalsi]) << where;
      }
    }
  }
  one_production_per_routine(t);
}

TEST(Tables, InterpreterAutomatonIsTheLexersOwn) {
  using interp::Akce;
  const json::Value t = json::parse(tabulky::interp_tables());
  ASSERT_EQ(t["states"].items.size(), 22u);  // 0 to 22 without 10
  for (const json::Value& name : t["states"].items) {
    int s = 0;
    while (name.text != interp::kJmenaStavu[s]) ++s;
    for (int c = 0; c < 256; ++c) {
      const interp::Krok k =
          interp::prechod(static_cast<interp::StavAutomatu>(s), static_cast<unsigned char>(c));
      const json::Value& g = group(t, name.text, c);
      const std::string where = name.text + " " + std::to_string(c);
      const char* action = k.akce == Akce::Sber      ? "collect"
                           : k.akce == Akce::Prejdi  ? "move"
                           : k.akce == Akce::Dokonci ? "complete"
                                                     : "error";
      EXPECT_EQ(g["action"].text, action) << where;
      if (k.akce == Akce::Sber || k.akce == Akce::Prejdi) {
        EXPECT_EQ(g["to"].text, interp::kJmenaStavu[static_cast<int>(k.dalsi)]) << where;
      }
      EXPECT_EQ(g.has("kind") ? g["kind"].text : "", k.typ ? interp::kJmenaTypu[k.typ] : "")
          << where;
    }
  }
  one_production_per_routine(t);
}

}  // namespace
