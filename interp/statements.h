#pragma once
#include "build.h"
// The statement routines, each entered with its first token current and left with the
// token after the statement current (or the token that did not fit).
namespace interp::inline INTERP_BUILD {

void P1();  // assignment:   $var "=" expression
void P2();  // loop:         "while" expression "do" block "done"
void P3();  // conditional:  "if" expression "then" block ["else" block] "endif"
void z1();  // what follows a then-block that was read over
void I();   // read:         "read" "(" $var ")"
void J();   // write:        "write" "(" $var ")"
void D();   // definition:   "procedura" "identifikator" "(" D1 ")" block
void D1();  // parameters:   empty | D2
void D2();  //               $var D3, D3 -> "," D2 | empty
void N();   // return:       "return" expression

}  // namespace interp::inline INTERP_BUILD
