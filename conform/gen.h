// Programs for the conformance kit, generated from a table of each language's grammar: valid
// ones that reach every statement kind, operator and token form, near-valid ones (one token
// removed, duplicated or swapped) and ones with corrupted bytes, with standard input for the
// interpreters. Program i of seed s is the same on every machine and in every run, so that a
// report's "--seed S" names its programs exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace conform {

enum class Language { kVelt, kInterp };

// A small generator whose sequence is fixed by its seed alone (the standard distributions are
// not the same on every library).
struct Rng {
  uint64_t state;
  explicit Rng(uint64_t seed) : state(seed) {}
  uint64_t next();
  // A number in [0, n); n > 0.
  size_t below(size_t n) { return static_cast<size_t>(next() % n); }
  bool percent(unsigned p) { return below(100) < p; }
};

// What a generated program is.
enum class Form { kValid, kTokenRemoved, kTokenDuplicated, kTokensSwapped, kBytesCorrupted };
std::string_view form_name(Form form);

// One program to run, as its reader gets it: the program's bytes and, for the interpreters,
// standard input.
struct Case {
  std::string program;
  std::string input;
  Form form = Form::kValid;
};

// Program index of seed.
Case generate(Language language, uint64_t seed, uint64_t index);

// A valid program alone (no mutation), from rng: for tests that want only programs the grammar
// accepts.
std::string valid_program(Language language, Rng& rng);

}  // namespace conform
