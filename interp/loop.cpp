#include "expr.hpp"
#include "lexer.hpp"
#include "program.hpp"
#include "state.hpp"
#include "statements.hpp"
#include "trace.hpp"

namespace interp {

// loop -> "while" L "do" B "done"
// Without the program text there is no way back to the condition: it is only recognised,
// and the block runs once.
void P2() {
  trace("Jsem v P2()\n");
  if (!Je("while"_t)) return;
  DalsiToken();
  L();
  if (!Je("do"_t)) return;
  DalsiToken();
  B();
  if (Je("done"_t)) DalsiToken();
}

}  // namespace interp
