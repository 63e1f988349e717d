// The command line and the run of velt from start to exit status.
#pragma once

#include "common/input.h"
#include "common/out.h"

namespace velt {

// One whole run of "velt [--debug] <soubor>": argv[0] is the program's name, source is the
// file the arguments name (common::by_name() opens it then), and everything velt prints goes
// to sink. Returns the exit status; every run starts from fresh state.
int run(int argc, const char* const* argv, common::Input source, common::Sink sink);

// Passes over a first line that begins with "#!", counting it in radek.
void skip_first_line();

}  // namespace velt
