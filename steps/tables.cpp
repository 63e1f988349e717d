/*
 * Groups an automaton's transitions so that each distinct step from a state is listed once with
 * all the bytes that take it, then writes the groups as one JSON array.
 */
#include "tables.h"

#include "common/events.h"

namespace tabulky {

void Prechody::add(int from, const std::string& step, int byte) {
  for (Skupina& s : skupiny_) {
    if (s.from == from && s.step == step) {
      s.bytes.push_back(byte);
      return;
    }
  }
  skupiny_.push_back({from, step, {byte}});
}

std::string Prechody::json(const char* const* names) const {
  std::string j = "[";
  for (const Skupina& s : skupiny_) {
    // j holds only "[" until the first group is written, so every group but the first gets a
    // leading comma.
    if (j.size() > 1) j += ',';
    j += "{\"from\":";
    common::events::quote(j, names[s.from]);
    j += ',' + s.step + ",\"bytes\":[";
    for (size_t i = 0; i < s.bytes.size(); ++i) {
      if (i) j += ',';
      j += std::to_string(s.bytes[i]);
    }
    j += "]}";
  }
  return j + ']';
}

}  // namespace tabulky
