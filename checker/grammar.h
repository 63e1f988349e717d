// The recursive-descent checker: one routine per nonterminal, working on the current token t.
#pragma once

namespace velt {

// Open blocks, parenthesised operands and call argument lists at once; one more is a syntax
// error, so no input can exhaust the stack.
inline constexpr int kMaxDepth = 1000;

// VELT -> "{" BLOK <end of input>. Returns only when the whole program is accepted.
void VELT();

}  // namespace velt
