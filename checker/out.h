// All output of velt: one buffer over fwrite, flushed on every way out by finish.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace velt {

struct Vystup {
  std::FILE* dest = nullptr;  // null: standard output
  size_t n = 0;
  char buf[1 << 16];
};

namespace out {

void put(const char* s, size_t n);
inline void put(std::string_view s) { put(s.data(), s.size()); }
void str(const char* s);  // up to the NUL, as "%s" prints
void ch(char c);
void num(int64_t i);
// The C formats of the messages with their "%i" and "%s" filled in; any other '%' is printed
// as itself.
void format(const char* fmt, int64_t i, const char* s);
void flush();

}  // namespace out

// Flushes the output and ends the process with the status.
[[noreturn]] void finish(int status);

// The source file cannot be opened or read: "Soubor neexistuje.", status 1.
[[noreturn]] void not_a_file();
[[noreturn]] void out_of_memory();

}  // namespace velt
