// The interpreter's tables: interp/events.cpp's productions and interp/automaton.h's
// prechod, from the tamburk build with events (both builds share them).
#include "common/events.h"
#include "interp/automaton.h"
#include "interp/events.h"
#include "tables.h"

namespace tabulky {

namespace {

using interp::Akce;
using interp::StavAutomatu;

std::string krok(const interp::Krok& k) {
  std::string j = "\"action\":";
  switch (k.akce) {
    case Akce::Sber: j += "\"collect\""; break;
    case Akce::Prejdi: j += "\"move\""; break;
    case Akce::Dokonci: j += "\"complete\""; break;
    case Akce::Chyba: j += "\"error\""; break;
  }
  j += ",\"to\":";
  if (k.akce == Akce::Sber || k.akce == Akce::Prejdi)
    common::events::quote(j, interp::kJmenaStavu[static_cast<int>(k.dalsi)]);
  else
    j += "null";
  // The kind the token has from this step on, when the step gives it one.
  if (k.typ != 0) {
    j += ",\"kind\":";
    common::events::quote(j, interp::kJmenaTypu[k.typ]);
  }
  return j;
}

}  // namespace

std::string interp_tables() {
  std::string j = head("interp", interp::udalosti::pravidla());
  j += ",\"start\":\"Mezi\",\"states\":[";
  Prechody prechody;
  bool first = true;
  for (int s = 0; s <= static_cast<int>(StavAutomatu::Tecka); ++s) {
    if (interp::kJmenaStavu[s][0] == '\0') continue;  // there is no state 10
    if (!first) j += ',';
    first = false;
    common::events::quote(j, interp::kJmenaStavu[s]);
    for (int c = 0; c < 256; ++c)
      prechody.add(
          s, krok(interp::prechod(static_cast<StavAutomatu>(s), static_cast<unsigned char>(c))), c);
  }
  j += "],\"transitions\":" + prechody.json(interp::kJmenaStavu) + '}';
  return j;
}

}  // namespace tabulky
