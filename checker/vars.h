// The variable table: assigned variables with the first token text of their expression.
#pragma once

namespace velt {

void save_var(const char* name, const char* value);
void show_vars();
void drop_vars();
int count_vars();

}  // namespace velt
