#pragma once
#include "build.h"
// The outer grammar: program, block, statement list, statement dispatch. Statements run
// the moment they are recognised.
namespace interp::inline INTERP_BUILD {

[[noreturn]] void S();  // program -> block, then the end of the input
void B();               // block -> "begin" C "end"
void C();               // statement list, continued across ";"
void P();               // one statement, chosen by its first token

}  // namespace interp::inline INTERP_BUILD
