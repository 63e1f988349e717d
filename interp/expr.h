#pragma once
#include "build.h"
// The expression recogniser. It computes nothing: while a statement has recording switched
// on, the lexer records every token these routines consume. Each routine returns 1 when it
// recognised its construct (or its empty alternative), 0 when the current token cannot
// start or continue it; the token that ends an expression stays current.
namespace interp::inline INTERP_BUILD {

int L();
int L_();
int L1();
int A_();
int B_();
int X1();
int O();
int A();
int U();
int A1();
int T();
int X();
int T1();
int R();
int Y();
int F();
int V();
int W();
int S_();  // also walks S1 -> "," S_ | empty

}  // namespace interp::inline INTERP_BUILD
