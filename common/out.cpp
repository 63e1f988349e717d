/*
 * Gathers a run's bytes in one fixed buffer and hands them to the sink set by out::start, either
 * when the buffer fills or on flush; position counts bytes already handed over plus those still
 * waiting. The standard-output sink drops everything after the first failed fwrite and keeps that
 * errno, so stdout_status reports the failure once at the end of the run.
 */
#include "out.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "sizes.h"

namespace common {
namespace {

struct Buffer {
  Sink sink = stdout_sink("");
  size_t n = 0;
  size_t written = 0;  // bytes handed to the sink this run
  char buf[kOutBuffer];
};
Buffer output;

// Standard output as the command-line programs write it.
struct Stdout {
  const char* program = "";
  int error = 0;  // errno of the first write that failed
};
Stdout standard_output;

void write_stdout(void*, const char* data, size_t n) {
  Stdout& s = standard_output;
  if (s.error != 0) return;
  errno = 0;
  // A short write that leaves errno at 0 still counts as a failure, recorded as EIO.
  if (std::fwrite(data, 1, n, stdout) != n) s.error = errno != 0 ? errno : EIO;
}

}  // namespace

Sink stdout_sink(const char* program) {
  standard_output.program = program;
  return Sink{write_stdout, nullptr};
}

int stdout_status(int status) {
  Stdout& s = standard_output;
  // Bytes still held in the C library's stdout buffer can fail only at this flush, so it comes
  // before the error is judged.
  if (s.error == 0 && std::fflush(stdout) != 0) s.error = errno != 0 ? errno : EIO;
  if (s.error == 0) return status;
  std::fprintf(stderr, "%s: standard output: %s\n", s.program, std::strerror(s.error));
  return status == 0 ? 1 : status;
}

namespace out {

void start(Sink sink) {
  output.sink = sink;
  output.n = 0;
  output.written = 0;
}

size_t position() { return output.written + output.n; }
std::string_view buffered() { return std::string_view(output.buf, output.n); }

void flush() {
  if (output.n > 0) output.sink.write(output.sink.context, output.buf, output.n);
  output.written += output.n;
  output.n = 0;
}

void put(const char* s, size_t n) {
  Buffer& o = output;
  // Comparing n with the room left, rather than o.n + n with the size, cannot overflow for any n.
  if (n <= sizeof o.buf - o.n) {
    std::memcpy(o.buf + o.n, s, n);
    o.n += n;
    return;
  }
  flush();
  // Long texts (a whole track, a listing) go out directly instead of through the buffer.
  if (n >= sizeof o.buf / 2) {
    o.sink.write(o.sink.context, s, n);
    o.written += n;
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
  // 24 bytes hold the longest value, "-9223372036854775808" (20 characters), so to_chars never
  // fails here.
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
    // For example, format("%s: %i%", 7, "x") prints "x: 7%": the last '%' has only the NUL after
    // it, so it is printed as itself and the loop ends.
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
