// velt's tables: checker/events.cpp's productions and checker/automaton.h's prechod.
#include "checker/automaton.h"
#include "checker/events.h"
#include "common/events.h"
#include "tables.h"

namespace tabulky {

namespace {

// The error a transition raises, by the name the automaton's header gives it.
const char* jmeno_chyby(const char* e) {
  const char* const chyby[] = {velt::E1, velt::E2, velt::E3, velt::E4,
                               velt::E5, velt::E6, velt::E7, velt::E8};
  const char* const jmena[] = {"E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8"};
  // Matches by pointer, not by text, so only a message taken from one of the eight constants gets
  // a name; any other gets an empty one.
  for (int i = 0; i < 8; ++i)
    if (chyby[i] == e) return jmena[i];
  return "";
}

std::string krok(const velt::Prechod& p) {
  std::string j;
  // An error takes precedence over an end or a move, and is written with no next state, its
  // constant's name and its message.
  if (p.chyba != nullptr) {
    j = "\"action\":\"error\",\"to\":null,\"error\":";
    common::events::quote(j, jmeno_chyby(p.chyba));
    j += ",\"message\":";
    common::events::quote(j, p.chyba);
    return j;
  }
  if (p.konec) return "\"action\":\"end\",\"to\":null";
  // Otherwise the byte is dropped or added to the token, and the next state is named by its
  // printed name.
  j = std::string("\"action\":\"") + (p.zahod ? "drop" : "append") + "\",\"to\":";
  common::events::quote(j, velt::STAVY[p.dalsi]);
  return j;
}

}  // namespace

std::string velt_tables() {
  std::string j = head("velt", velt::udalosti::pravidla());
  j += ",\"start\":\"qS\",\"states\":[";
  Prechody prechody;
  for (int s = velt::qS; s < velt::nedefinovany; ++s) {
    if (s) j += ',';
    common::events::quote(j, velt::STAVY[s]);
    // All 256 bytes are added for each state, so each state's groups together cover every byte.
    for (int c = 0; c < 256; ++c)
      prechody.add(
          s, krok(velt::prechod(static_cast<velt::Stav>(s), static_cast<unsigned char>(c))), c);
  }
  j += "],\"transitions\":" + prechody.json(velt::STAVY) + '}';
  return j;
}

}  // namespace tabulky
