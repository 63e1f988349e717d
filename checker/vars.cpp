#include "vars.h"

#include <cstdlib>
#include <cstring>

#include "state.h"

namespace velt {

namespace {

char* kopie(const char* s) {
  size_t n = std::strlen(s) + 1;
  char* p = static_cast<char*>(std::malloc(n));
  if (p == nullptr) common::out_of_memory();
  return static_cast<char*>(std::memcpy(p, s, n));
}

// Names are short: comparing in line beats a call to strcmp per record.
bool stejne(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) ++a, ++b;
  return *a == *b;
}

var* najdi(const char* name) {
  for (var* v = promenne; v != nullptr; v = v->next)
    if (v->scope == scope && stejne(v->name, name)) return v;
  return nullptr;
}

}  // namespace

void save_var(const char* name, const char* value) {
  if (var* v = najdi(name)) {
    char* old = v->value;
    v->value = kopie(value);
    std::free(old);
    return;
  }
  var* v = static_cast<var*>(std::malloc(sizeof(var)));
  if (v == nullptr) common::out_of_memory();
  *v = var{kopie(name), kopie(value), scope, promenne};
  promenne = v;
}

const char* use_var(const char* name) {
  var* v = najdi(name);
  return v != nullptr ? v->value : "";
}

void show_vars() {
  for (var* v = promenne; v != nullptr; v = v->next) {
    common::out::ch('[');
    common::out::num(v->scope);
    common::out::put("] ");
    common::out::str(v->name);
    common::out::put(": ");
    common::out::str(v->value);
    common::out::ch('\n');
  }
}

void drop_vars() {
  while (promenne != nullptr) {
    var* v = promenne;
    promenne = v->next;
    std::free(v->name);
    std::free(v->value);
    std::free(v);
  }
}

int count_vars() {
  int n = 0;
  for (var* v = promenne; v != nullptr; v = v->next) ++n;
  return n;
}

}  // namespace velt
