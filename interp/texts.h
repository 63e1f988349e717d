#pragma once
#include "build.h"
// Comparing texts with the few fixed texts that the conversion and the evaluation test.
#include <array>
#include <cstddef>
#include <cstring>

namespace interp::inline INTERP_BUILD {

// Whether two texts are equal. Most texts compared against an operator are operands, which
// differ at the first character, so that is compared before the library call.
inline bool stejne(const char* a, const char* b) { return a[0] == b[0] && std::strcmp(a, b) == 0; }

// A fixed set of texts. Most texts tested against one are operands, which no text of the
// set starts like, so a table of first characters answers for them before any comparison.
template <std::size_t N>
class MnozinaTextu {
 public:
  constexpr explicit MnozinaTextu(const char* const (&texty)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
      texty_[i] = texty[i];
      zacatky_[static_cast<unsigned char>(texty[i][0])] = true;
    }
  }
  bool obsahuje(const char* t) const {
    if (!zacatky_[static_cast<unsigned char>(t[0])]) return false;
    for (const char* s : texty_)
      if (std::strcmp(t, s) == 0) return true;
    return false;
  }

 private:
  std::array<const char*, N> texty_{};
  std::array<bool, 256> zacatky_{};
};

}  // namespace interp::inline INTERP_BUILD
