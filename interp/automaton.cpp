#include "automaton.h"

#include <cstring>

#include "events.h"
#include "state.h"
#include "trace.h"

namespace interp::inline INTERP_BUILD {

const char* const kJmenaStavu[23] = {"Mezi",
                                     "Dolar",
                                     "DolarPodtrzitko",
                                     "Podtrzitko",
                                     "CisloTecka",
                                     "Exponent",
                                     "ZnamenkoExponentu",
                                     "Retezec",
                                     "ZpetneLomitko",
                                     "Komentar",
                                     "",
                                     "BlokovyKomentar",
                                     "KomentarZavorka",
                                     "Hotovo",
                                     "Slovo",
                                     "Cislice",
                                     "SlovoE",
                                     "SlovoECislice",
                                     "Srovnani",
                                     "Promenna",
                                     "DesetinneCislice",
                                     "CisliceExponentu",
                                     "Tecka"};

namespace {

[[noreturn]] void konec_souboru() {
  common::out::put("Konec souboru.\n");
  if constexpr (kTrace) {
    common::out::put("Obsah seznamu: ");
    VypisPozpatku(g.OBSAH_PROM);
  }
  if constexpr (kEvents) udalosti::zprava("end-of-input");
  common::end_run(1);
}

// The offending character is dropped; the current token stays as it was, and the next request
// for a token ends the run.
bool lexikalni_chyba() {
  g.lexChyba = 1;
  LexikalniChyba(g.aktRadek, g.aktSloupec);
  return false;
}

}  // namespace

unsigned char DalsiZnak() {
  if (g.vracenyZnak != 0) {
    const unsigned char c = g.vracenyZnak;
    g.vracenyZnak = 0;
    return c;
  }
  // The end of the input ends the run wherever it comes, between tokens or inside one; a read
  // error has ended it already (the reader's on_error).
  const int c = g.vstup.get();
  if (c < 0) konec_souboru();
  if (c == '\n') {
    ++g.aktRadek;
    g.aktSloupec = 0;
  } else {
    ++g.aktSloupec;
  }
  return static_cast<unsigned char>(c);
}

// A character at a time through the transition table, from the state the automaton stands in;
// a token that would need a 255th character is a lexical error at that character. The character
// that completes a token is not part of it: it goes to the push-back slot, so that the next
// call reads it again (a NUL cannot be pushed back, as 0 means an empty slot, and is dropped).
bool automat() {
  char out[kText];
  std::int32_t typ = 0;
  for (;;) {
    const unsigned char c = DalsiZnak();
    if (g.stav == StavAutomatu::Mezi) g.delka = 0;
    const Krok k = prechod(g.stav, c);
    if constexpr (kEvents) udalosti::znak(g.stav, k);
    if (k.typ != 0) typ = k.typ;
    switch (k.akce) {
      case Akce::Sber:
        if (g.delka == kMaxLen) return lexikalni_chyba();
        out[g.delka++] = static_cast<char>(c);
        g.stav = k.dalsi;
        break;
      case Akce::Prejdi: g.stav = k.dalsi; break;
      case Akce::Dokonci:
        g.stav = StavAutomatu::Mezi;
        g.vracenyZnak = c;
        std::memcpy(g.aktToken, out, static_cast<std::size_t>(g.delka));
        g.aktToken[g.delka] = '\0';
        g.typTokenu = typ;
        g.idTokenu = rozpoznej(g.aktToken, g.delka);
        return true;
      case Akce::Chyba: return lexikalni_chyba();
    }
  }
}

}  // namespace interp::inline INTERP_BUILD
