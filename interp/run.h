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

// steps --tokens (the builds with events only, events.cpp): the lexer alone over the file the
// name opens (program), up to the end of the input or the request for a token after a lexical
// error, each of which ends its run. Each token is told in short ("token": its kind and place)
// and a lexical error by its place ("lexical_error", after its message); returns the status the
// lexer ends the run with.
int tokens(const char* name, common::Input program, common::Sink sink);

}  // namespace interp::inline INTERP_BUILD
