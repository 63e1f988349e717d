#pragma once
#include "build.h"
#include "common/out.h"
#include "common/switches.h"
// The trace build (pelvo) differs from the plain one (tamburk) only by the lines printed
// through trace(); in the plain build they compile to nothing.

namespace interp::inline INTERP_BUILD {

inline constexpr bool kTrace = INTERP_TRACE != 0;
inline constexpr const char* kProgram = kTrace ? "pelvo" : "tamburk";
// The builds that tell what they do as events (events.h), for the steps program.
inline constexpr bool kEvents = EVENTS != 0;

template <class... Args>
inline void trace(const Args&... args) {
  if constexpr (kTrace) common::out::print(args...);
}

}  // namespace interp::inline INTERP_BUILD
