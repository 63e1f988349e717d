// The fuzz targets' output sink: it hashes and counts what a run prints and keeps only its
// end, so that a run's output can be checked without holding it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "common/out.h"

namespace fuzz {

struct Seen {
  uint64_t hash = 1469598103934665603ull;
  uint64_t bytes = 0;
  std::string tail;     // the last bytes printed, at least kTail of them when there are
  bool marker = false;  // the marker text appeared somewhere
  std::string_view marker_text;

  static constexpr size_t kTail = 1 << 18;

  // Starts counting afresh; the tail keeps its memory, so that runs after the first allocate
  // nothing here.
  void clear() {
    hash = 1469598103934665603ull;
    bytes = 0;
    tail.clear();
    marker = false;
  }

  // Not instrumented: hashing the output is the harness's work, and coverage callbacks on
  // every byte of it would cost more than the run itself.
  __attribute__((no_sanitize("coverage"))) void add(const char* data, size_t n) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      uint64_t w;
      std::memcpy(&w, data + i, 8);
      hash = (hash ^ w) * 1099511628211ull;
      hash ^= hash >> 29;
    }
    for (; i < n; ++i) hash = (hash ^ static_cast<unsigned char>(data[i])) * 1099511628211ull;
    bytes += n;
    size_t keep = tail.size();
    tail.append(data, n);
    if (!marker_text.empty() && !marker) {
      // Search the new bytes and the seam with what came before.
      size_t from = keep >= marker_text.size() ? keep - marker_text.size() + 1 : 0;
      marker = tail.find(marker_text, from) != std::string::npos;
    }
    if (tail.size() > 2 * kTail) tail.erase(0, tail.size() - kTail);
  }

  bool ends_with(std::string_view s) const {
    return tail.size() >= s.size() && std::string_view(tail).substr(tail.size() - s.size()) == s;
  }

  common::Sink sink() {
    return common::Sink{
        [](void* to, const char* data, size_t n) { static_cast<Seen*>(to)->add(data, n); }, this};
  }
};

// A broken promise ends the fuzzer with a report, like a crash.
inline void require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

}  // namespace fuzz
