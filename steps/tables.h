// steps --tables: what the page draws beside the steps, taken from the tables the programs
// themselves run on, as one JSON object: the grammar's productions, one per routine, and the
// lexer's automaton (its states by their printed names, and every transition with the bytes
// that take it).
#pragma once

#include <string>
#include <vector>

namespace tabulky {

std::string velt_tables();
std::string interp_tables();

// One state's transitions, grouped: the bytes (in order) that take the same step, the step
// written as the JSON fields that describe it.
class Prechody {
 public:
  void add(int from, const std::string& step, int byte);
  // The groups as a JSON array of {"from": state name, <step fields>, "bytes": [...]}.
  std::string json(const char* const* names) const;

 private:
  struct Skupina {
    int from;
    std::string step;
    std::vector<int> bytes;
  };
  std::vector<Skupina> skupiny_;
};

}  // namespace tabulky
