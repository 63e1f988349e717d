// Runs pieces of velt on a program text held in memory, with the output captured.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "state.h"

namespace velt::test {

// Fresh state, and the source file reads the given text.
inline void load(std::string_view src) {
  source_close(file);
  reset_state();
  std::FILE* f = std::tmpfile();
  std::fwrite(src.data(), 1, src.size(), f);
  std::rewind(f);
  source_attach(file, f);
  if (vystup.dest != nullptr && vystup.dest != stdout) std::fclose(vystup.dest);
  vystup.dest = std::tmpfile();
  vystup.n = 0;
}

// Everything printed since load.
inline std::string output() {
  out::flush();
  std::FILE* f = vystup.dest;
  std::fflush(f);
  std::string s;
  std::rewind(f);
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  return s;
}

// A regular expression that matches the text literally.
inline std::string literal(std::string_view text) {
  std::string r;
  for (char c : text) {
    if (std::string_view(".[]()*+?{}|^$\\").find(c) != std::string_view::npos) r += '\\';
    r += c;
  }
  return r;
}

}  // namespace velt::test

// The statement ends the process with the status, and its output contains the message.
#define EXPECT_ENDS_WITH(statement, status, message) \
  EXPECT_EXIT(                                       \
      {                                              \
        ::velt::vystup.dest = stderr;                \
        statement;                                   \
      },                                             \
      ::testing::ExitedWithCode(status), ::velt::test::literal(message))
