// conform: runs an implementation of one of the three programs against ours, on the portable
// golden suite and on generated programs, and reports every difference shrunk to a program a
// person can read at a glance.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "candidate.h"
#include "gen.h"
#include "reference.h"
#include "report.h"
#include "shrink.h"

#ifndef CONFORM_SUITE_DIR
// The build tree's suite path. default_suite falls back to it when no installed suite sits beside
// the binary, and a build may predefine it.
#define CONFORM_SUITE_DIR ""
#endif
#ifndef CONFORM_SUITE_FROM_BIN
// The installed suite's path relative to the directory of the running binary, which default_suite
// joins to that directory and normalizes.
#define CONFORM_SUITE_FROM_BIN "../share/languages/conform-suite"
#endif

namespace conform {
namespace {

namespace fs = std::filesystem;

// Printed in full after every usage error, and alone on standard output for -h or --help.
constexpr const char* kUsage =
    "usage: conform velt CANDIDATE [--debug] [OPTIONS]\n"
    "       conform tamburk CANDIDATE [OPTIONS]\n"
    "       conform pelvo CANDIDATE [OPTIONS]\n"
    "options:\n"
    "  --seed S          seed of the generated programs (default 1)\n"
    "  -n N              how many programs to generate (default 1000)\n"
    "  --timeout SECONDS time limit of one run of the candidate (default 5)\n"
    "  --suite DIR       the portable golden suite (default: the installed one)\n"
    "  --no-suite        generated programs only\n"
    "  --shrink K        shrink the first K differences (default 10)\n"
    "  --json            the report as JSON\n";

// The files of a golden case that describe the run rather than go into its directory.
constexpr std::string_view kReserved[] = {"args", "stdin", "expected_status", "expected_stdout",
                                          "expected_stdout_tail"};

// Bytes beyond which a golden program is reported as it is rather than shrunk.
constexpr size_t kLargestShrunk = 64 << 10;
// The run budget handed to shrink for each failure it shrinks; the tries shrink reports become the
// failure's shrink_runs.
constexpr size_t kShrinkRuns = 3000;

// Settings from the command line; an empty suite is replaced by default_suite in main before the
// kit starts.
struct Options {
  Target target;
  std::string candidate;
  uint64_t seed = 1;
  uint64_t count = 1000;
  Limits limits;
  std::string suite;
  bool use_suite = true;
  size_t shrink = 10;
  bool json = false;
};

[[noreturn]] void usage_error(const std::string& what) {
  std::fprintf(stderr, "conform: %s\n%s", what.c_str(), kUsage);
  std::exit(2);
}

// Rejects an empty value, a leading minus (strtoull would wrap "-1" to the largest value),
// trailing characters, and values past unsigned long long, which set errno to ERANGE.
uint64_t whole_number(const char* option, const char* text) {
  char* end = nullptr;
  errno = 0;
  const unsigned long long n = std::strtoull(text, &end, 10);
  if (*text == '\0' || *text == '-' || *end != '\0' || errno != 0)
    usage_error(std::string(option) + " wants a whole number, not '" + text + "'");
  return n;
}

Options parse(int argc, char** argv) {
  Options o;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument as this option's value and moves i past it, so the loop does not
    // read the value again as an option.
    const auto value = [&]() -> const char* {
      if (i + 1 >= argc) usage_error(a + " wants a value");
      return argv[++i];
    };
    if (a == "-h" || a == "--help") {
      std::fputs(kUsage, stdout);
      // Exits with 2 instead of 0 when the help text could not be written out.
      std::exit(std::fflush(stdout) == 0 ? 0 : 2);
    } else if (a == "--debug") {
      o.target.debug = true;
    } else if (a == "--json") {
      o.json = true;
    } else if (a == "--no-suite") {
      o.use_suite = false;
    } else if (a == "--seed") {
      o.seed = whole_number("--seed", value());
    } else if (a == "-n") {
      o.count = whole_number("-n", value());
    } else if (a == "--shrink") {
      o.shrink = whole_number("--shrink", value());
    } else if (a == "--suite") {
      o.suite = value();
    } else if (a == "--timeout") {
      const char* text = value();
      char* end = nullptr;
      o.limits.seconds = std::strtod(text, &end);
      // The negated comparison also rejects NaN, which strtod accepts from "nan".
      if (*text == '\0' || *end != '\0' || !(o.limits.seconds > 0) || o.limits.seconds > 86400)
        usage_error(std::string("--timeout wants seconds (up to a day), not '") + text + "'");
    } else if (a.size() > 1 && a[0] == '-') {
      usage_error("unknown option " + a);
    } else {
      positional.push_back(a);
    }
  }
  // Options may sit anywhere, but exactly two positional arguments must remain: the program's name
  // first, then the candidate.
  if (positional.size() != 2) usage_error("wants a program and a candidate");
  if (positional[0] == "velt") {
    o.target.program = Program::kVelt;
  } else if (positional[0] == "tamburk") {
    o.target.program = Program::kTamburk;
  } else if (positional[0] == "pelvo") {
    o.target.program = Program::kPelvo;
  } else {
    usage_error("the program is velt, tamburk or pelvo, not '" + positional[0] + "'");
  }
  if (o.target.debug && o.target.program != Program::kVelt) usage_error("--debug is velt's option");
  o.candidate = resolve_candidate(positional[1]);
  // An empty result from resolve_candidate is taken to mean the path cannot be run.
  if (o.candidate.empty()) usage_error(positional[1] + " is not an executable file");
  return o;
}

// The suite installed beside the program, or the one of the build tree it was made in.
std::string default_suite() {
  std::error_code ec;
  // /proc/self/exe names the running binary on Linux; if it cannot be read, the build-tree path is
  // used.
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path installed = self.parent_path() / CONFORM_SUITE_FROM_BIN;
    if (fs::is_directory(installed, ec)) return installed.lexically_normal().string();
  }
  return CONFORM_SUITE_DIR;
}

std::string read_file(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read " + path.string());
  // Reads the whole file as bytes, and binary mode leaves line endings as they are.
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>{});
}

// How a run differs from ours, as far as shrinking must keep it.
struct Verdict {
  // kind and code are kept so that same_fault can require a later trial to end the same way.
  Outcome::Kind kind = Outcome::kExited;
  int code = 0;
  bool status_differs = false, out_differs = false;
  bool failed() const { return kind != Outcome::kExited || status_differs || out_differs; }
};

Verdict judge(const Result& ours, const Outcome& got, bool tail) {
  Verdict v;
  v.kind = got.kind;
  v.code = got.code;
  // Any ending other than a normal exit counts as a status difference, whatever code holds.
  v.status_differs = got.kind != Outcome::kExited || got.code != ours.status;
  // With tail, ours is only the expected end of the output: for ours "ab", a candidate's "xxab"
  // matches, while "b" does not because it is shorter.
  v.out_differs =
      tail ? !(got.out.size() >= ours.out.size() &&
               got.out.compare(got.out.size() - ours.out.size(), std::string::npos, ours.out) == 0)
           : got.out != ours.out;
  return v;
}

// Still the same fault: the same way of ending when the candidate did not end by itself, and
// the same streams differing.
bool same_fault(const Verdict& first, const Verdict& now) {
  // A candidate that did not exit normally must end the same kind of way again, and a signal must
  // also carry the same number.
  if (first.kind != Outcome::kExited)
    return now.kind == first.kind && (first.kind != Outcome::kSignalled || now.code == first.code);
  // For a normal exit, each stream that differed at first must still differ, and new differences
  // are allowed: if only the status differed at first, a trial where both differ is kept, but one
  // where only the output differs is not.
  return now.kind == Outcome::kExited && (!first.status_differs || now.status_differs) &&
         (!first.out_differs || now.out_differs);
}

struct Kit {
  Options o;
  Sandbox box;
  Summary summary;
  size_t shrunk_so_far = 0;

  // Every run starts from an emptied sandbox that holds only the case's program, stored under
  // file; argv is the candidate's own path followed by args.
  Outcome run(const Case& c, const std::string& file, const std::vector<std::string>& args) {
    box.clear();
    box.add_file(file, c.program);
    std::vector<std::string> argv = {o.candidate};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_candidate(argv, box.work(), box.set_input(c.input), o.limits);
  }

  // Shrinks f's program when the budget of shrinks allows; target says how ours runs it.
  void shrink_into(Failure& f, const Case& c, const Target& target, const Verdict& first) {
    // Set before the budget check, so a failure beyond the budget still shows its whole case.
    f.shown = c;
    // One budget, o.shrink, covers golden and generated failures in the order they are met, golden
    // ones first.
    if (shrunk_so_far >= o.shrink) return;
    ++shrunk_so_far;
    const auto still_fails = [&](const Case& trial) {
      // A trial counts only when the candidate still fails the way it first did, judged on the
      // whole output against our core run on that same trial.
      return same_fault(first, judge(reference(target, trial), run(trial, f.file, f.args), false));
    };
    Shrunk s = shrink(c, still_fails, kShrinkRuns);
    f.shown = std::move(s.smallest);
    f.shrunk = true;
    f.shrink_runs = s.tries;
    // Both sides run again on the smallest case, so the report shows that case's own outputs and
    // not the original's.
    f.expected = reference(target, f.shown);
    f.got = run(f.shown, f.file, f.args);
  }

  void generated(uint64_t index) {
    // The same seed and index give the same case in every run, which is what lets a report's seed
    // name the program again.
    const Case c = generate(language_of(o.target.program), o.seed, index);
    Failure f;
    f.file = program_file(o.target.program);
    f.args = arguments(o.target);
    f.expected = reference(o.target, c);
    f.got = run(c, f.file, f.args);
    const Verdict v = judge(f.expected, f.got, false);
    if (!v.failed()) {
      ++summary.passed;
      return;
    }
    f.name = "generated/";
    f.name += std::to_string(index);
    f.form = form_name(c.form);
    f.original_bytes = c.program.size();
    shrink_into(f, c, o.target, v);
    summary.failures.push_back(std::move(f));
  }

  // A golden case's program alone, when it has one we can run through our core: the file
  // its arguments name (velt) or komando1, and nothing else in the case.
  bool golden_program(const fs::path& dir, const std::vector<std::string>& args,
                      const std::vector<std::string>& files, Target& target, std::string& file) {
    // The case's own arguments decide the target, and the kit's --debug is not carried over.
    target = Target{o.target.program, false};
    if (o.target.program == Program::kVelt) {
      // Velt cases are accepted only as "FILE" or "--debug FILE"; for {"--debug", "a.velt"}, debug
      // becomes true and the file is "a.velt".
      if (args.empty() || args.size() > 2) return false;
      if (args.size() == 2 && args[0] != "--debug") return false;
      target.debug = args.size() == 2;
      file = args.back();
    } else {
      file = "komando1";
    }
    std::error_code ec;
    // The program must be the only non-reserved entry, a regular file that is not a symlink
    // (is_regular_file follows links), and at most 65536 bytes; on error file_size gives its
    // largest value, which fails that bound.
    return files.size() == 1 && files[0] == file && fs::is_regular_file(dir / file, ec) &&
           !fs::is_symlink(dir / file, ec) && fs::file_size(dir / file, ec) <= kLargestShrunk;
  }

  void golden(const fs::path& dir) {
    const auto reserved = [](const std::string& name) {
      return std::find(std::begin(kReserved), std::end(kReserved), name) != std::end(kReserved);
    };
    Failure f;
    f.name =
        "golden/" + std::string(program_name(o.target.program)) + "/" + dir.filename().string();
    f.form = "golden";
    std::error_code ec;
    // Each line of args is one argument, so an argument may hold spaces but no line break.
    if (fs::exists(dir / "args", ec)) {
      std::ifstream in(dir / "args");
      for (std::string line; std::getline(in, line);) f.args.push_back(line);
    }
    // Without expected_stdout the case supplies only expected_stdout_tail, and the candidate is
    // then judged on the end of its output.
    f.expected_is_tail = !fs::exists(dir / "expected_stdout", ec);
    f.expected.out =
        read_file(dir / (f.expected_is_tail ? "expected_stdout_tail" : "expected_stdout"));
    // expected_status must exist: otherwise read_file throws, which ends the whole kit through the
    // catch in main.
    f.expected.status = std::atoi(read_file(dir / "expected_status").c_str());
    const bool has_input = fs::exists(dir / "stdin", ec);

    box.clear();
    // Reserved files are left out of the working directory, and stdin is passed by path instead,
    // or /dev/null when the case has none.
    box.copy_from(dir.string(), reserved);
    std::vector<std::string> argv = {o.candidate};
    argv.insert(argv.end(), f.args.begin(), f.args.end());
    f.got = run_candidate(argv, box.work(), has_input ? (dir / "stdin").string() : "/dev/null",
                          o.limits);
    const Verdict v = judge(f.expected, f.got, f.expected_is_tail);
    if (!v.failed()) {
      ++summary.passed;
      return;
    }

    std::vector<std::string> files;
    // The case's files are listed only after a failure, because only shrinking or showing the
    // program needs them.
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
      if (!reserved(e.path().filename().string())) files.push_back(e.path().filename().string());
    Target target;
    Case c;
    if (golden_program(dir, f.args, files, target, f.file)) {
      c.program = read_file(dir / f.file);
      if (has_input) c.input = read_file(dir / "stdin");
      f.original_bytes = c.program.size();
      // Shrunk against our core, which must first give what the case expects.
      const Result ours = reference(target, c);
      // Shrinking judges against our core, not the golden files, so it runs only when the whole
      // output is expected and our core reproduces status and output exactly; otherwise the
      // program is shown unshrunk.
      if (!f.expected_is_tail && ours.status == f.expected.status && ours.out == f.expected.out) {
        shrink_into(f, c, target, v);
      } else {
        f.shown = c;
      }
    } else if (files.size() == 1 && fs::is_regular_file(dir / files[0], ec)) {
      f.file = files[0];  // shown as it is
      f.shown.program = read_file(dir / f.file);
      f.original_bytes = f.shown.program.size();
      // Only the first 65536 bytes are kept for display, while original_bytes keeps the full size.
      if (f.original_bytes > kLargestShrunk) f.shown.program.resize(kLargestShrunk);
      if (has_input) f.shown.input = read_file(dir / "stdin");
    }
    // A case that matches neither branch keeps an empty file name, so the report shows no program
    // for it.
    summary.failures.push_back(std::move(f));
  }

  int main() {
    summary.target = o.target;
    summary.candidate = o.candidate;
    summary.seed = o.seed;
    summary.limits = o.limits;
    if (o.use_suite) {
      // The suite holds one directory per program, and each of its subdirectories is one case.
      const fs::path dir = fs::path(o.suite) / program_name(o.target.program);
      std::error_code ec;
      if (!fs::is_directory(dir, ec)) {
        std::fprintf(stderr, "conform: no suite at %s (--suite DIR, or --no-suite)\n",
                     dir.string().c_str());
        return 2;
      }
      std::vector<fs::path> cases;
      for (const fs::directory_entry& e : fs::directory_iterator(dir))
        if (e.is_directory()) cases.push_back(e.path());
      // directory_iterator's order is unspecified; sorting fixes the order of cases, and with it
      // which failures get the shrink budget.
      std::sort(cases.begin(), cases.end());
      for (const fs::path& c : cases) golden(c);
      summary.golden = cases.size();
    }
    // Generated programs run after the golden suite, with indices 0 to count-1.
    for (uint64_t i = 0; i < o.count; ++i) generated(i);
    summary.generated = o.count;

    const std::string report = o.json ? json_report(summary) : text_report(summary);
    // A short write or a failed flush ends with 2, so a truncated report is never mistaken for a
    // complete one.
    if (std::fwrite(report.data(), 1, report.size(), stdout) != report.size() ||
        std::fflush(stdout) != 0) {
      std::fprintf(stderr, "conform: standard output: %s\n", std::strerror(errno));
      return 2;
    }
    // Exit status is 0 when every case passed, 1 when any failed, and 2 for usage or other errors.
    return summary.failures.empty() ? 0 : 1;
  }
};

}  // namespace
}  // namespace conform

int main(int argc, char** argv) {
  // Usage errors exit inside parse, before the try, with status 2.
  conform::Options options = conform::parse(argc, argv);
  if (options.suite.empty()) options.suite = conform::default_suite();
  try {
    // An exception such as an unreadable golden file ends the kit with status 2 and no report.
    conform::Kit kit{options, {}, {}};
    return kit.main();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "conform: %s\n", e.what());
    return 2;
  }
}
