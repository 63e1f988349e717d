#include "source.h"

#include "out.h"

namespace velt {

bool source_open(Source& s, const char* name) {
  std::FILE* f = std::fopen(name, "r");
  if (f == nullptr) return false;
  source_attach(s, f);
  return true;
}

void source_attach(Source& s, std::FILE* f) {
  // Our own buffer is the only one; a second inside stdio would cost a copy per byte.
  std::setvbuf(f, nullptr, _IONBF, 0);
  s.f = f;
  s.pos = s.end = 0;
  s.eof = false;
}

void source_close(Source& s) {
  if (s.f != nullptr) std::fclose(s.f);
  s.f = nullptr;
}

int Source::refill() {
  if (eof) return -1;
  size_t n = std::fread(buf, 1, sizeof buf, f);
  if (n == 0) {
    // A file that opens but cannot be read (a directory, an I/O error) is no source at all.
    if (std::ferror(f)) not_a_file();
    eof = true;
    return -1;
  }
  pos = 1;
  end = static_cast<int64_t>(n);
  return buf[0];
}

}  // namespace velt
