// The golden cases of a program, read into memory so that its core can run them in-process.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace golden {

struct Case {
  std::string name;
  std::vector<std::string> args;  // as the args file lists them
  std::filesystem::path dir;
  std::string stdin_text;
  std::string expected_stdout;
  int expected_status = 0;
};

inline std::optional<std::string> slurp(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  if (!f) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The cases of program (velt, tamburk, pelvo) whose inputs and whole output are in the
// repository: cases that generate their input, or check only the end of a huge output, are
// left to the command-line harness.
inline std::vector<Case> cases(const std::string& program) {
  std::vector<Case> all;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(GOLDEN_DIR) + "/" + program)) {
    const auto& dir = entry.path();
    auto expected = slurp(dir / "expected_stdout");
    if (!entry.is_directory() || std::filesystem::exists(dir / "setup") || !expected) continue;
    Case c;
    c.name = dir.filename().string();
    c.dir = dir;
    c.expected_stdout = *expected;
    c.expected_status = std::stoi(slurp(dir / "expected_status").value_or("0"));
    c.stdin_text = slurp(dir / "stdin").value_or("");
    std::istringstream args(slurp(dir / "args").value_or(""));
    for (std::string line; std::getline(args, line);) c.args.push_back(line);
    all.push_back(std::move(c));
  }
  return all;
}

}  // namespace golden
