/*
 * Keeps variables as heap records in one list, newest first, and indexes them by name and scope in
 * an open-addressing table for lookup. save_var looks the name up in the current scope. A hit
 * replaces that record's value; a miss grows the table if needed, then puts a new record at the
 * head of the list and into the table. show_vars and count_vars walk the list, and drop_vars frees
 * every record and the table, leaving both empty.
 */
#include "vars.h"

#include <cstdlib>
#include <cstring>

#include "common/hash.h"
#include "common/text.h"
#include "events.h"
#include "state.h"

namespace velt {

namespace {

char* kopie(const char* s) {
  size_t n = std::strlen(s) + 1;
  char* p = static_cast<char*>(std::malloc(n));
  if (p == nullptr) common::out_of_memory();
  return static_cast<char*>(std::memcpy(p, s, n));
}

uint32_t klic(const char* name, int32_t s) {
  // The scope is multiplied by a constant and mixed in, so the same name in different scopes
  // starts its probe at different slots.
  return common::hash_text(name) ^ (static_cast<uint32_t>(s) * 0x9e3779b9u);
}

// The slot of the record of name in scope s, or the free slot where its probe ends.
var** slot(const rejstrik& r, const char* name, int32_t s) {
  const size_t m = r.velikost - 1;
  // Linear probing that wraps by masking with velikost - 1. It ends because the table is kept at
  // most half full, so a free slot always exists.
  for (size_t i = klic(name, s) & m;; i = (i + 1) & m) {
    var** v = &r.sloty[i];
    if (*v == nullptr || ((*v)->scope == s && common::same((*v)->name, name))) return v;
  }
}

void zvetsi(rejstrik& r) {
  const size_t velikost = r.velikost == 0 ? common::ordinary_or_small(64, 2) : 2 * r.velikost;
  if (velikost > SIZE_MAX / 2 / sizeof(var*)) common::out_of_memory();
  var** sloty = static_cast<var**>(std::calloc(velikost, sizeof(var*)));
  if (sloty == nullptr) common::out_of_memory();
  rejstrik novy{sloty, velikost, r.pocet};
  for (size_t i = 0; i < r.velikost; ++i)
    if (var* v = r.sloty[i]) *slot(novy, v->name, v->scope) = v;
  std::free(r.sloty);
  r = novy;
}

var* najdi(const char* name) {
  const rejstrik& r = promenne_podle_jmena;
  // A table that was never grown has no slots, so the probe is skipped.
  return r.velikost == 0 ? nullptr : *slot(r, name, scope);
}

}  // namespace

void save_var(const char* name, const char* value) {
  if (var* v = najdi(name)) {
    char* old = v->value;
    // The new copy is made before the old text is freed, so value may even point into the old
    // text.
    v->value = kopie(value);
    std::free(old);
    if constexpr (kEvents) udalosti::promenna(name, value, false);
    return;
  }
  rejstrik& r = promenne_podle_jmena;
  // The table grows when one more record would fill more than half the slots. With 64 slots, the
  // 32nd record fits and the 33rd doubles the table to 128.
  if (2 * (r.pocet + 1) > r.velikost) zvetsi(r);
  var* v = static_cast<var*>(std::malloc(sizeof(var)));
  if (v == nullptr) common::out_of_memory();
  *v = var{kopie(name), kopie(value), scope, promenne};
  promenne = v;
  *slot(r, v->name, v->scope) = v;
  ++r.pocet;
  if constexpr (kEvents) udalosti::promenna(name, value, true);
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
  rejstrik& r = promenne_podle_jmena;
  std::free(r.sloty);
  r = rejstrik{};
}

int count_vars() {
  int n = 0;
  for (var* v = promenne; v != nullptr; v = v->next) ++n;
  return n;
}

}  // namespace velt
