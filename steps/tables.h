// steps --tables: what the page draws beside the steps, taken from the tables the programs
// themselves run on, as one JSON object: the grammar's productions, one per routine, and the
// lexer's automaton (its states by their printed names, and every transition with the bytes
// that take it).
#pragma once

#include <string>
#include <vector>

#include "common/events.h"

namespace tabulky {

std::string velt_tables();
std::string interp_tables();

// The object's head: the program's name and its grammar's productions, one per routine
// (each program's production table has its own type, with the same two fields).
template <class Productions>
std::string head(const char* program, const Productions& pravidla) {
  std::string j = std::string("{\"program\":\"") + program + "\",\"productions\":[";
  bool first = true;
  for (const auto& p : pravidla) {
    if (!first) j += ',';
    first = false;
    j += "{\"routine\":";
    common::events::quote(j, p.rutina);
    j += ",\"production\":";
    common::events::quote(j, p.pravidlo);
    j += '}';
  }
  return j + ']';
}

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
