#pragma once
#include "build.h"
// One whole run of the interpreter, from fresh state to exit status.
#include "common/input.h"
#include "common/out.h"

namespace interp::inline INTERP_BUILD {

// Runs the program in program (common::by_name() opens "komando1" in the working
// directory) with input as standard input, everything printed going to sink. Returns the exit
// status.
int run(common::Input program, common::Input input, common::Sink sink);

}  // namespace interp::inline INTERP_BUILD
