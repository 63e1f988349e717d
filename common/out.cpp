#include "out.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace common {
namespace {

struct Buffer {
  Sink sink = stdout_sink();
  size_t n = 0;
  char buf[1 << 16];
};
Buffer output;

void write_stdout(void*, const char* data, size_t n) { std::fwrite(data, 1, n, stdout); }

}  // namespace

Sink stdout_sink() { return Sink{write_stdout, nullptr}; }

namespace out {

void start(Sink sink) {
  output.sink = sink;
  output.n = 0;
}

void flush() {
  if (output.n > 0) output.sink.write(output.sink.context, output.buf, output.n);
  output.n = 0;
}

void put(const char* s, size_t n) {
  Buffer& o = output;
  if (n <= sizeof o.buf - o.n) {
    std::memcpy(o.buf + o.n, s, n);
    o.n += n;
    return;
  }
  flush();
  // Long texts (a whole track, a listing) go out directly instead of through the buffer.
  if (n >= sizeof o.buf / 2) {
    o.sink.write(o.sink.context, s, n);
    return;
  }
  std::memcpy(o.buf, s, n);
  o.n = n;
}

void str(const char* s) { put(s, std::strlen(s)); }

void ch(char c) {
  if (output.n == sizeof output.buf) flush();
  output.buf[output.n++] = c;
}

void num(long long i) {
  char b[24];
  auto r = std::to_chars(b, b + sizeof b, i);
  put(b, static_cast<size_t>(r.ptr - b));
}

void format(const char* fmt, long long i, const char* s) {
  const char* p = fmt;
  while (*p != '\0') {
    const char* pct = std::strchr(p, '%');
    if (pct == nullptr) {
      str(p);
      return;
    }
    put(p, static_cast<size_t>(pct - p));
    if (pct[1] == 'i' || pct[1] == 'd') {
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

}  // namespace out
}  // namespace common
