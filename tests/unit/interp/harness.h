// Runs pieces of the interpreter on a program text held in memory, with the output captured.
#pragma once

#include <string_view>

#include "capture.h"
#include "lexer.h"
#include "state.h"

namespace interp::test {

using namespace unit;

// Fresh state, the program file reads program, and output is captured from here on.
inline void load(std::string_view program) {
  reset();
  novy_vstup(capture(program));
}

// Hands a list's nodes back one by one, as the routines that consume a list do.
inline void vyprazdni(Seznam& s) {
  while (JePrazdny(s) != 1) OdeberPrvek(s, 'z');
}

}  // namespace interp::test
