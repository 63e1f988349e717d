#pragma once
// Infix to postfix: the recorded tokens of one expression become g.vysledek, with g.kolej
// as the operator stack. Both lists keep their first element at the back.
#include "list.h"

namespace interp {

void PrevedNaPostfix();
int PrioritaOperatoru(const char* op);
void VyhanDoZavorky();
void VyhanPodlePriority(int p);
int ZavorkaVKoleji(const Seznam& s);

}  // namespace interp
