#include "automaton.h"

#include "common/out.h"
#include "common/run.h"
#include "events.h"
#include "state.h"
#include "token_texts.h"

namespace velt {

const char* const STAVY[22] = {
    "qS",  "qS1", "qS2", "qD2", "qV1",  "qV2",    "qR1",  "qC1",    "qC2",  "qC3",  "qC4",
    "qO1", "qO2", "qO3", "qF",  "qR1F", "qD1D3F", "qD1F", "qO3O4F", "qO3F", "qD2F", "nedefinovany"};

namespace {

// The message shows the text so far, which ends with the offending byte.
[[noreturn]] void lexikalni_chyba(const char* zprava, char* text, int n) {
  text[n] = '\0';
  common::out::format(zprava, radek, text);
  if constexpr (kEvents) udalosti::zprava("lexical");
  common::end_run(2);
}

[[noreturn]] void moc_dlouhy() {
  common::out::str("LEX ERROR: moc dlouhy slovo\n");
  if constexpr (kEvents) udalosti::zprava("too-long");
  common::end_run(1);
}

}  // namespace

// One call, as the automaton reads a token: a byte at a time through the transition table,
// the byte appended to the text first and taken off again when the table drops it or ends the
// token before it; that last byte, the lookahead, goes back to the input.
const char* automat() {
  char* text = arena_reserve(texty, kMaxText + 1);
  int n = 0;
  Stav s = qS;
  for (;;) {
    const int c = file.get();
    // The input has ended: the token is what it cut off, with no trace line and neither rule
    // of a token's end, and every later call returns the empty text.
    if (c < 0) {
      t.text = uloz(text, n);
      if constexpr (kEvents) udalosti::token(true);
      return t.text;
    }
    if (n == kMaxText) moc_dlouhy();
    text[n++] = static_cast<char>(c);
    const Prechod p = prechod(s, static_cast<unsigned char>(c));
    if (p.chyba != nullptr) {
      if constexpr (kEvents) udalosti::chyba(s);
      lexikalni_chyba(p.chyba, text, n);
    }
    if (p.konec) {
      file.unget();
      --n;
      break;
    }
    if (p.zahod)
      --n;
    else if (n == 1)
      t.type = typ_prvniho(p.dalsi, static_cast<unsigned char>(c), t.type);
    if (s == qO3 && p.dalsi == qF) t.type = kPrirad;
    if (c == '\n') ++radek;  // a newline lookahead is counted when it is read again
    if constexpr (kEvents) udalosti::bajt(s, p.dalsi, static_cast<unsigned char>(c));
    s = p.dalsi;
  }
  if (s == qD1F) t.type = kOperator;  // a sign alone
  if (n == 0) t.type = kRetezec;      // the empty string
  if constexpr (kEvents) {
    vydej(uloz(text, n));
    udalosti::token(false);
    return t.text;
  }
  return vydej(uloz(text, n));
}

}  // namespace velt
