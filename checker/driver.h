// The command line and the run of velt from start to exit status.
#pragma once

namespace velt {

// velt [--debug] <soubor>. Never returns: every run ends through finish.
[[noreturn]] void run(int argc, char** argv);

// Passes over a first line that begins with "#!", counting it in radek.
void skip_first_line();

}  // namespace velt
