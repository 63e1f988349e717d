// Runs pieces of velt on a program text held in memory, with the output captured.
#pragma once

#include <string_view>

#include "capture.h"
#include "state.h"

namespace velt::test {

using namespace unit;

// Fresh state, the source file reads src, and output is captured from here on.
inline void load(std::string_view src) {
  reset_state();
  common::attach(file, capture(src));
}

// The value the variable table holds for name in the current scope, or "".
inline const char* value_of(const char* name) {
  for (const var* v = promenne; v != nullptr; v = v->next)
    if (v->scope == scope && std::string_view(v->name) == name) return v->value;
  return "";
}

}  // namespace velt::test
