// Runs pieces of velt on a program text held in memory, with the output captured.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/run.h"
#include "state.h"

namespace velt::test {

struct Captured {
  std::string program;
  common::Input input;
  std::string output;
};
inline Captured captured;

inline void append(void* to, const char* data, size_t n) {
  static_cast<std::string*>(to)->append(data, n);
}

// Fresh state, the source file reads the given text, and output is captured from here on.
inline void load(std::string_view src) {
  reset_state();
  captured.program.assign(src);
  captured.input = common::memory(captured.program.data(), captured.program.size());
  common::attach(file, captured.input);
  captured.output.clear();
  common::out::start(common::Sink{append, &captured.output});
}

// The value the variable table holds for name in the current scope, or "".
inline const char* value_of(const char* name) {
  for (const var* v = promenne; v != nullptr; v = v->next)
    if (v->scope == scope && std::string_view(v->name) == name) return v->value;
  return "";
}

// Everything printed since load.
inline std::string output() {
  common::out::flush();
  return captured.output;
}

// The status a piece of a run ends with (-1 when it returns without ending the run).
template <class Piece>
int status_of(Piece&& piece) {
  return common::run(common::Sink{append, &captured.output}, [&] {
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

}  // namespace velt::test

#define EXPECT_ENDS_WITH(statement, status, message) \
  EXPECT_TRUE(::velt::test::ends_with([&] { statement; }, status, message))
