// The fast path in front of the automaton (fast_path.cpp).
#pragma once

#include "common/switches.h"

namespace velt {

// The build with events reads every token through the automaton, which tells its states.
inline constexpr bool kFastLexer = common::kFastLexer && EVENTS == 0;

}  // namespace velt
