/*
 * Collects output in one static 64 KiB buffer, written to stdout when a piece no longer fits;
 * flush and konec write out what remains.
 */
#include "out.hpp"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace interp::vystup {
namespace {

constexpr std::size_t kSize = 1 << 16;
char buffer[kSize];
std::size_t used = 0;

}  // namespace

void flush() {
  if (used > 0) std::fwrite(buffer, 1, used, stdout);
  used = 0;
  std::fflush(stdout);
}

void bytes(const char* s, std::size_t n) {
  // A piece that does not fit writes out the buffer first; one of 65536 bytes or more then
  // bypasses it entirely.
  if (n > kSize - used) {
    if (used > 0) std::fwrite(buffer, 1, used, stdout);
    used = 0;
    if (n >= kSize) {
      std::fwrite(s, 1, n, stdout);
      return;
    }
  }
  std::memcpy(buffer + used, s, n);
  used += n;
}

void put(long v) {
  char digits[24];
  auto r = std::to_chars(digits, digits + sizeof digits, v);
  bytes(digits, static_cast<std::size_t>(r.ptr - digits));
}

void konec(int status) {
  flush();
  std::exit(status);
}

}  // namespace interp::vystup
