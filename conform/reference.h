// The three programs the kit checks against, and our own result for a case: the program's core
// run in this process, from fresh state, on the bytes the candidate gets.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gen.h"

namespace conform {

enum class Program { kVelt, kTamburk, kPelvo };

// The program under test and how it is called: velt with or without "--debug".
struct Target {
  Program program = Program::kVelt;
  bool debug = false;
};

std::string_view program_name(Program program);
Language language_of(Program program);

// The file the program reads its program from: velt's argument, the interpreters' komando1.
std::string_view program_file(Program program);

// The arguments after the program's name for a case's program file.
std::vector<std::string> arguments(const Target& target);

struct Result {
  int status = 0;
  std::string out;
};

// What our program prints for c, and its exit status.
Result reference(const Target& target, const Case& c);

}  // namespace conform
