// All output of a run goes through one buffer into a sink its caller chooses: standard output
// for the command-line programs, a string or a hash for tests and fuzzers. Nothing formats
// program text with printf.
#pragma once

#include <cstddef>
#include <string_view>

namespace common {

struct Sink {
  void (*write)(void* context, const char* data, size_t n);
  void* context;
};

// Writes to standard output as it goes, so output of any size streams through.
Sink stdout_sink();

namespace out {

// A fresh, empty buffer for a run that writes to sink.
void start(Sink sink);
void put(const char* s, size_t n);
inline void put(std::string_view s) { put(s.data(), s.size()); }
void str(const char* s);  // up to the NUL, as "%s" prints
void ch(char c);
void num(long long i);
inline void item(const char* s) { str(s); }
inline void item(long long i) { num(i); }
inline void item(long i) { num(i); }
inline void item(int i) { num(i); }
// Each argument in turn: texts as they stand, integers in decimal.
template <class... Args>
void print(const Args&... args) {
  (item(args), ...);
}
// A C format of the programs' messages with its "%i" (or "%d") and "%s" filled in; any other
// '%' is printed as itself.
void format(const char* fmt, long long i, const char* s);
void flush();

}  // namespace out
}  // namespace common
