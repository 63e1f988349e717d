// The fast path in front of the automaton (fast_path.cpp).
#pragma once

#include "common/switches.h"

namespace velt {

inline constexpr bool kFastLexer = common::kFastLexer;

}  // namespace velt
