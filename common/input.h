// Where a run reads from: a file opened by name, an open stream, or bytes already in memory
// (tests, fuzzers). The programs read it in blocks through a Source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "sizes.h"

namespace common {

struct Input {
  enum Kind { kByName, kStream, kMemory, kMissing };
  Kind kind = kByName;
  std::FILE* file = nullptr;            // kStream, and kByName once opened
  const unsigned char* data = nullptr;  // kMemory
  size_t size = 0;
  size_t pos = 0;
};

// A file opened by name when the run asks for it (the command-line programs).
inline Input by_name() { return Input{}; }
inline Input stream(std::FILE* f) { return Input{Input::kStream, f}; }
inline Input memory(const void* data, size_t size) {
  Input in{Input::kMemory};
  in.data = static_cast<const unsigned char*>(data);
  in.size = size;
  return in;
}
// A program file that cannot be opened.
inline Input missing() { return Input{Input::kMissing}; }

// Makes in readable; false when the file named (kByName) cannot be opened as a regular
// file, or the input is kMissing. Other kinds are readable as they are.
bool open(Input& in, const char* name);
void close(Input& in);
// Up to n bytes into buf; 0 at the end of the input. Sets *failed on a read error (the bytes
// read before it are still returned).
size_t read(Input& in, unsigned char* buf, size_t n, bool* failed);

// Forward reading with one byte of push-back, a block at a time.
struct Source {
  Input* in = nullptr;
  int64_t pos = 0;
  int64_t end = 0;
  int64_t base = 0;              // offset in the input of buf[0]
  bool eof = false;              // the input has ended; stays set
  bool failed = false;           // it ended with a read error
  void (*on_error)() = nullptr;  // called at a read error instead of ending quietly
  unsigned char buf[kReadBlock];

  // The next byte, or -1 once the input has ended.
  int get() { return pos < end ? buf[pos++] : refill(); }
  // Pushes back the byte that the last get returned (never called after -1).
  void unget() { --pos; }
  // The offset in the input of the byte the next get returns.
  int64_t offset() const { return base + pos; }
  int refill();
};

// Starts reading in from its beginning.
void attach(Source& s, Input& in);

}  // namespace common
