#pragma once
// All standard output goes through one buffer, written out when full and at the end of the
// run; nothing ever formats program text with printf.
#include <cstddef>
#include <cstring>

namespace interp::vystup {

void bytes(const char* s, std::size_t n);
inline void put(const char* s) { bytes(s, std::strlen(s)); }
void put(long v);
inline void put(int v) { put(static_cast<long>(v)); }

// Prints each argument in turn: texts as they stand, integers in decimal.
template <class... Args>
void print(const Args&... args) {
  (put(args), ...);
}

void flush();
// Flushes the output and ends the process: the one way a run ends.
[[noreturn]] void konec(int status);

}  // namespace interp::vystup
