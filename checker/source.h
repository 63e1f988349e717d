// The source file, read forward through a block buffer with one byte of push-back.
#pragma once

#include <cstdint>
#include <cstdio>

namespace velt {

struct Source {
  std::FILE* f = nullptr;
  int64_t pos = 0;
  int64_t end = 0;
  bool eof = false;  // the input has ended; stays set
  unsigned char buf[1 << 16];

  // The next byte, or -1 once the input has ended.
  int get() { return pos < end ? buf[pos++] : refill(); }
  // Pushes back the byte that the last get returned (never called after -1).
  void unget() { --pos; }
  int refill();
};

// Opens a file by name; false when it cannot be opened.
bool source_open(Source& s, const char* name);
// Takes over an open stream (tests read from temporary files).
void source_attach(Source& s, std::FILE* f);
void source_close(Source& s);

}  // namespace velt
