// The inputs on which each lexer's fast path is held to its automaton: every program of the
// golden cases and the examples, each of them cut short at every byte of its start and moved
// across the read block's edge, and random mixes of a language's pieces and of raw bytes.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace unit {

// The files under dirs for which is_program says yes, read whole.
template <class IsProgram>
std::vector<std::string> programs_under(std::initializer_list<const char*> dirs,
                                        IsProgram is_program) {
  std::vector<std::string> programs;
  for (const char* dir : dirs)
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
      if (entry.is_regular_file() && is_program(entry.path())) {
        std::ifstream f(entry.path(), std::ios::binary);
        programs.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>{});
      }
  return programs;
}

// Calls check on each input.
template <class Check>
void for_each_lexer_input(const std::vector<std::string>& programs, std::size_t block,
                          const std::vector<std::string>& pieces, unsigned seed, Check check) {
  for (const std::string& program : programs) {
    check(program);
    for (std::size_t cut = 0; cut < std::min<std::size_t>(program.size(), 300); ++cut)
      check(program.substr(0, cut));
    for (std::size_t pad : {block - 7, block - 2, block - 1, block, block + 1})
      check(std::string(pad, ' ') + program);
  }
  std::mt19937 rng(seed);
  for (int i = 0; i < 3000; ++i) {
    std::string src;
    for (int n = static_cast<int>(rng() % 40); n > 0; --n)
      src += rng() % 5 == 0 ? std::string(1, static_cast<char>(rng() % 256))
                            : pieces[rng() % pieces.size()];
    check(src);
  }
}

}  // namespace unit
