// What the unit tests of both programs share: a program text held in memory as the input a
// piece of a run reads, the output that piece prints, and the status it ends the run with.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/input.h"
#include "common/run.h"

namespace unit {

struct Captured {
  std::string program;
  common::Input input;
  std::string output;
};
inline Captured captured;

// Holds program as the input to read, and captures the output from here on.
inline common::Input& capture(std::string_view program) {
  captured.program.assign(program);
  captured.input = common::memory(captured.program.data(), captured.program.size());
  captured.output.clear();
  common::out::start(common::string_sink(captured.output));
  return captured.input;
}

// Everything printed since capture (or since the last take_output).
inline std::string output() {
  common::out::flush();
  return captured.output;
}

// The output so far, which is then forgotten: what a test prints from here on is its own.
inline std::string take_output() {
  std::string so_far = output();
  captured.output.clear();
  return so_far;
}

// The status a piece of a run ends the run with (-1 when it returns instead).
template <class Piece>
int status_of(Piece&& piece) {
  common::out::flush();
  return common::run(common::string_sink(captured.output), [&] {
    piece();
    return -1;
  });
}

// The piece ends the run with the status, and the output ends with the message.
template <class Piece>
::testing::AssertionResult ends_with(Piece&& piece, int status, const std::string& message) {
  std::string before = output();
  int got = status_of(piece);
  std::string all = before + output();
  if (got == status && all.size() >= message.size() &&
      all.compare(all.size() - message.size(), std::string::npos, message) == 0)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "status " << got << ", output: " << all;
}

}  // namespace unit

#define EXPECT_ENDS_WITH(statement, status, message) \
  EXPECT_TRUE(::unit::ends_with([&] { statement; }, status, message))
