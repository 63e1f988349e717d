// The command line and the run of velt from start to exit status.
#pragma once

#include "common/input.h"
#include "common/out.h"

namespace velt {

// One whole run of "velt [--debug] <soubor>": argv[0] is the program's name, source is the
// file the arguments name (common::by_name() opens it then), and everything velt prints goes
// to sink. Returns the exit status; every run starts from fresh state.
int run(int argc, const char* const* argv, common::Input source, common::Sink sink);

// steps --tokens (the build with events only, events.cpp): velt's lexer alone over the file
// the name opens (source), from after a "#!" first line to the end of the input or its first
// error. Each token is told in short ("token": its kind and place) and a lexical error by its
// place ("lexical_error", after its message); returns the status the lexer ends the run with.
int tokens(const char* name, common::Input source, common::Sink sink);

// Passes over a first line that begins with "#!", counting it in radek.
void skip_first_line();

}  // namespace velt
