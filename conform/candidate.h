// Running the implementation under test: a program of its own in a fresh working directory,
// with a time limit and a cap on its output, so that a candidate that hangs, crashes or prints
// without end is reported as such and never holds up the kit.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace conform {

struct Limits {
  double seconds = 5;                     // wall-clock time per run
  size_t max_output = size_t{256} << 20;  // bytes of standard output before the run is stopped
};

struct Outcome {
  enum Kind { kExited, kSignalled, kTimedOut, kOutputCapped, kNotStarted };
  Kind kind = kNotStarted;
  int code = 0;  // the exit status (kExited), the signal (kSignalled), errno (kNotStarted)
  std::string out;
};

// "exit status 3", "killed by signal 11 (Segmentation fault)", "no end within 5 s", ...
std::string describe(const Outcome& outcome, const Limits& limits);

// A private directory for the candidate's runs: work/ is the candidate's working directory,
// emptied before every run; standard input is kept beside it, out of the candidate's sight.
class Sandbox {
 public:
  Sandbox();  // throws std::runtime_error when no directory can be made
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  // Empties the working directory; throws std::runtime_error when it cannot.
  void clear();
  // A file of the working directory; throws std::runtime_error when it cannot be written.
  void add_file(const std::string& name, const std::string& bytes);
  // Copies dir's entries but the ones keep_out names (files, directories and symbolic links as
  // they are) into the working directory.
  template <class KeepOut>
  void copy_from(const std::string& dir, KeepOut keep_out);
  // Standard input for the next run, kept out of the working directory; returns its path.
  const std::string& set_input(const std::string& bytes);
  const std::string& work() const { return work_; }
  const std::string& input_path() const { return input_; }

 private:
  std::string root_, work_, input_;
};

template <class KeepOut>
void Sandbox::copy_from(const std::string& dir, KeepOut keep_out) {
  namespace fs = std::filesystem;
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (!keep_out(name))
      fs::copy(e.path(), fs::path(work_) / name,
               fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  }
}

// Runs argv (argv[0] an absolute path, or a name looked up in PATH) in the sandbox's working
// directory, with its standard input from input_path, standard error discarded, and nothing
// passed through a shell.
Outcome run_candidate(const std::vector<std::string>& argv, const std::string& work_dir,
                      const std::string& input_path, const Limits& limits);

// The candidate as the kit calls it from another directory: an absolute path, found in PATH for
// a bare name. Empty when it names nothing executable.
std::string resolve_candidate(const std::string& candidate);

}  // namespace conform
