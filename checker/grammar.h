// The recursive-descent checker: one routine per nonterminal, working on the current token t.
#pragma once

#include "common/nesting.h"

namespace velt {

// Open blocks, parenthesised operands and call argument lists at once; one more is a syntax
// error, so no input can exhaust the stack.
inline constexpr int kMaxDepth = common::kMaxNesting;

// VELT -> "{" BLOK <end of input>. Returns only when the whole program is accepted.
void VELT();

// The other routines, one per nonterminal: each is entered with the first token of its
// construct current and returns with the token after it current, or ends the run.
void BLOK();
void PR1();
void PRIKAZ();
void CYKLUS();
void VETVENI();
void V1();
void DEFFUNKCE();
void F1();
void P1();
void VOLFUNKCE();
void F2();
void P2();
void VSTUP();
void VYSTUP();
void PRIRAZENI();
void PODMINKA();
void LOGVYRAZ();
void LOGVYRAZ_();
void LV1();
void LV2();
void LV2_();
void AVYRAZ();
void AVYRAZ_();
void AV1();
void AV1_();
void AV2();
void AV2_();
void AV3();

}  // namespace velt
