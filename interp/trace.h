#pragma once
#include "build.h"
#include "common/out.h"
// The trace build (pelvo) differs from the plain one (tamburk) only by the lines printed
// through trace(); in the plain build they compile to nothing.

namespace interp::inline INTERP_BUILD {

inline constexpr bool kTrace = INTERP_TRACE != 0;
inline constexpr const char* kProgram = kTrace ? "pelvo" : "tamburk";

template <class... Args>
inline void trace(const Args&... args) {
  if constexpr (kTrace) common::out::print(args...);
}

}  // namespace interp::inline INTERP_BUILD
