// Both interpreter builds and velt are linked into the kit; each core starts every run from
// fresh state, so a run here gives the bytes a process of the program would.
#include "reference.h"

#include "both.h"
#include "common/input.h"
#include "common/out.h"
#include "driver.h"

namespace conform {

std::string_view program_name(Program program) {
  switch (program) {
    case Program::kVelt: return "velt";
    case Program::kTamburk: return "tamburk";
    case Program::kPelvo: return "pelvo";
  }
  // Reached only for a value outside the enum.
  return "?";
}

Language language_of(Program program) {
  // Both interpreters share one generated language, and velt has its own.
  return program == Program::kVelt ? Language::kVelt : Language::kInterp;
}

std::string_view program_file(Program program) {
  return program == Program::kVelt ? "prog.velt" : "komando1";
}

std::vector<std::string> arguments(const Target& target) {
  if (target.program != Program::kVelt) return {};
  // The flag comes before the file, the only two-argument shape golden_program accepts for velt
  // cases.
  if (target.debug) return {"--debug", std::string(program_file(target.program))};
  return {std::string(program_file(target.program))};
}

// The core writes into r.out through a string sink and returns the exit status; the interpreters
// read standard input from c.input, while velt gets none.
Result reference(const Target& target, const Case& c) {
  Result r;
  const common::Sink sink = common::string_sink(r.out);
  const common::Input program = common::memory(c.program.data(), c.program.size());
  switch (target.program) {
    case Program::kVelt: {
      const std::vector<std::string> args = arguments(target);
      std::vector<const char*> argv = {"velt"};
      for (const std::string& a : args) argv.push_back(a.c_str());
      argv.push_back(nullptr);
      // argc leaves out the trailing null: for {"velt", "--debug", "prog.velt", nullptr} it is 3.
      r.status = velt::run(static_cast<int>(argv.size() - 1), argv.data(), program, sink);
      break;
    }
    case Program::kTamburk:
      r.status =
          interp::tamburk::run(program, common::memory(c.input.data(), c.input.size()), sink);
      break;
    case Program::kPelvo:
      r.status = interp::pelvo::run(program, common::memory(c.input.data(), c.input.size()), sink);
      break;
  }
  return r;
}

}  // namespace conform
