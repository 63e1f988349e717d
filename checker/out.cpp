/*
 * Gathers all output in one buffer and writes it with fwrite to vystup.dest, or to standard output
 * when that is null. format fills the message templates, and finish, not_a_file and out_of_memory
 * flush before exiting, since std::exit does not empty this buffer.
 */
#include "out.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "state.h"

namespace velt {

namespace {

void write_all(const char* s, size_t n) {
  std::FILE* f = vystup.dest != nullptr ? vystup.dest : stdout;
  std::fwrite(s, 1, n, f);
}

}  // namespace

namespace out {

void put(const char* s, size_t n) {
  Vystup& v = vystup;
  if (n <= sizeof v.buf - v.n) {
    std::memcpy(v.buf + v.n, s, n);
    v.n += n;
    return;
  }
  flush();
  // Long texts (a whole track) go out directly instead of through the buffer.
  if (n >= sizeof v.buf / 2) {
    write_all(s, n);
    return;
  }
  std::memcpy(v.buf, s, n);
  v.n = n;
}

void str(const char* s) { put(s, std::strlen(s)); }

void ch(char c) {
  if (vystup.n == sizeof vystup.buf) flush();
  vystup.buf[vystup.n++] = c;
}

void num(int64_t i) {
  char b[24];
  auto r = std::to_chars(b, b + sizeof b, i);
  put(b, static_cast<size_t>(r.ptr - b));
}

void format(const char* fmt, int64_t i, const char* s) {
  const char* p = fmt;
  while (*p != '\0') {
    const char* pct = std::strchr(p, '%');
    if (pct == nullptr) {
      str(p);
      return;
    }
    put(p, static_cast<size_t>(pct - p));
    if (pct[1] == 'i') {
      num(i);
      p = pct + 2;
    } else if (pct[1] == 's') {
      str(s);
      p = pct + 2;
    } else {
      ch('%');
      p = pct + 1;
    }
  }
}

void flush() {
  if (vystup.n > 0) write_all(vystup.buf, vystup.n);
  vystup.n = 0;
}

}  // namespace out

void finish(int status) {
  out::flush();
  std::exit(status);
}

void not_a_file() {
  out::str("Soubor neexistuje.\n");
  finish(1);
}

void out_of_memory() {
  out::str("Nedostatek pameti.\n");
  finish(1);
}

}  // namespace velt
