// The kit's report: per failing program the (shrunk) program, both statuses and the first
// differing line of each output with a few lines around it, then "N passed, M failed"; or the
// same as one JSON object for graders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "candidate.h"
#include "gen.h"
#include "reference.h"

namespace conform {

struct Failure {
  std::string name;               // "golden/velt/CASE" or "generated/N"
  std::string form;               // a generated program's form, or "golden"
  std::vector<std::string> args;  // the candidate's arguments
  std::string file;               // the program file's name, empty when there is none
  Case shown;                     // the program as reported: shrunk, or cut short
  size_t original_bytes = 0;
  bool shrunk = false;
  size_t shrink_runs = 0;
  Result expected;  // ours; for a case that keeps only the end of its output, that end
  bool expected_is_tail = false;
  Outcome got;
};

struct Summary {
  Target target;
  std::string candidate;
  uint64_t seed = 0;
  size_t golden = 0, generated = 0, passed = 0;
  Limits limits;
  std::vector<Failure> failures;
};

// The lines of a program as a person counts them.
size_t line_count(const std::string& text);

std::string text_report(const Summary& summary);
std::string json_report(const Summary& summary);

}  // namespace conform
