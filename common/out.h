// All output of a run goes through one buffer into a sink its caller chooses: standard output
// for the command-line programs, a string or a hash for tests and fuzzers. Nothing formats
// program text with printf.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace common {

struct Sink {
  void (*write)(void* context, const char* data, size_t n);
  void* context;
};

// Appends to a string: for the tests, the fuzz targets and the tools that run a core in memory.
inline Sink string_sink(std::string& s) {
  return Sink{
      [](void* to, const char* data, size_t n) { static_cast<std::string*>(to)->append(data, n); },
      &s};
}

// Writes to standard output as it goes, so output of any size streams through. A write that
// fails stops the writing: the rest of the run's output is dropped (the run goes on, so that
// its status is the one it would have had), and stdout_status tells.
Sink stdout_sink(const char* program);

// The status a command-line program ends with, once its output is flushed: status as it is
// while standard output took every byte. When it did not (a full disk, a closed pipe or
// descriptor, a file size limit), one line on standard error, "PROGRAM: standard output:
// REASON", and 1 in place of 0: a run whose output was lost never reports success. Other
// statuses say the run failed already and stay.
int stdout_status(int status);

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
// Bytes printed so far in this run, those still in the buffer included.
size_t position();
// The bytes printed and not yet handed to the sink.
std::string_view buffered();

}  // namespace out
}  // namespace common
