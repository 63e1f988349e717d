#pragma once
#include "build.h"
// Evaluation of a postfix list on a stack of value texts. Every value is a text: literal
// texts as written, "%f" after arithmetic, "1"/"0" after comparisons and "!".
#include "list.h"

namespace interp::inline INTERP_BUILD {

// Consumes the list; the result stays valid until the next call.
const char* VypoctiPostfix(Seznam& postfix);
// The real value of a text: its longest prefix that the C library reads as a number (decimal
// or hexadecimal, "inf", "infinity", "nan" in any case), 0 when there is none.
double realna(const char* text);
void ProvedOperaci(const char* a, const char* op, const char* b, char (&vysl)[kText]);

}  // namespace interp::inline INTERP_BUILD
