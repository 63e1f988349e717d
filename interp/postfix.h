#pragma once
#include "build.h"
// Infix to postfix: the recorded tokens of one expression become g.vysledek, with g.kolej
// as the operator stack. Both lists keep their first element at the back.
#include "list.h"

namespace interp::inline INTERP_BUILD {

void PrevedNaPostfix();
// The only operand of the recorded tokens of an assignment when they are that operand and
// the ";" or "end" after it, which the conversion drops: its postfix form is the operand
// alone. Null for any other expression.
const Prvek* jediny_operand();
int PrioritaOperatoru(const char* op);
void VyhanDoZavorky();
void VyhanPodlePriority(int p);
int ZavorkaVKoleji(const Seznam& s);

}  // namespace interp::inline INTERP_BUILD
