#include "input.h"

#include <sys/stat.h>

#include <cstring>

namespace common {

bool open(Input& in, const char* name) {
  if (in.kind == Input::kMissing) return false;
  if (in.kind != Input::kByName || in.file != nullptr) return true;
  std::FILE* f = std::fopen(name, "r");
  if (f == nullptr) return false;
  // A directory opens but is no program text.
  struct stat info;
  if (fstat(fileno(f), &info) != 0 || S_ISDIR(info.st_mode)) {
    std::fclose(f);
    return false;
  }
  // The programs read in blocks of their own; a second buffer in stdio would only copy.
  std::setvbuf(f, nullptr, _IONBF, 0);
  in.file = f;
  return true;
}

void close(Input& in) {
  // Only a file opened by name was opened here; a stream belongs to the caller.
  if (in.kind == Input::kByName && in.file != nullptr) std::fclose(in.file);
  if (in.kind == Input::kByName) in.file = nullptr;
}

size_t read(Input& in, unsigned char* buf, size_t n, bool* failed) {
  if (in.kind == Input::kMemory) {
    size_t k = in.size - in.pos < n ? in.size - in.pos : n;
    if (k > 0) std::memcpy(buf, in.data + in.pos, k);
    in.pos += k;
    return k;
  }
  if (in.file == nullptr) return 0;
  size_t k = std::fread(buf, 1, n, in.file);
  if (std::ferror(in.file) && failed != nullptr) *failed = true;
  return k;
}

void attach(Source& s, Input& in) {
  s.in = &in;
  s.pos = s.end = s.base = 0;
  s.eof = s.failed = false;
}

int Source::refill() {
  if (eof || in == nullptr) return -1;
  // A read error ends the input once the bytes read before it have been taken.
  size_t n = failed ? 0 : read(*in, buf, sizeof buf, &failed);
  if (n == 0) {
    if (failed && on_error != nullptr) on_error();
    eof = true;
    return -1;
  }
  base += end;
  pos = 1;
  end = static_cast<int64_t>(n);
  return buf[0];
}

}  // namespace common
