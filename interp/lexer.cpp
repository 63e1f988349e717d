#include "lexer.h"

#include "automaton.h"
#include "events.h"
#include "fast_path.h"
#include "state.h"
#include "trace.h"

namespace interp::inline INTERP_BUILD {
namespace {

void zaznamenej(Seznam& s) { VlozPrvek(s, g.aktToken, "", g.typTokenu, g.zanoreni, 'z'); }

// What every token does once read, however it was read: the block depth, and the recording that
// an assignment or a condition asks for.
inline void po_tokenu() {
  if (je("begin"_t)) ++g.zanoreni;
  if (je("end"_t)) --g.zanoreni;
  if (g.zapisVyrazu == 1) {
    zaznamenej(g.tokenyVyrazu);
    trace("XXXXXXX ", g.aktToken, "  XXXXXX");
  }
  if (g.zapisPodminky == 1) zaznamenej(g.tokenyPodminky);
}

}  // namespace

void novy_vstup(common::Input& soubor) {
  g.soubor = &soubor;
  common::attach(g.vstup, soubor);
  // A program that cannot be read to its end must not run as if it ended there: a read error
  // ends the run once the characters read before it have been taken.
  g.vstup.on_error = common::no_such_file;
}

void DalsiToken() {
  // After a lexical error the token stream is frozen; the first request for a further token
  // ends the run rather than let the parser spin on the same token.
  if (g.lexChyba) common::end_run(1);
  if (!(kFastLexer && fast_token()) && !automat()) return;
  po_tokenu();
  if constexpr (kEvents) udalosti::token();
}

void token_automatem() {
  if (g.lexChyba) common::end_run(1);
  if (!automat()) return;
  po_tokenu();
  if constexpr (kEvents) udalosti::token();
}

void LexikalniChyba(std::int64_t radek, std::int64_t sloupec) {
  common::out::print("\nLexikalni chyba na radku ", radek, ", sloupec ", sloupec, " \n");
  if constexpr (kEvents) udalosti::zprava("lexical");
}

}  // namespace interp::inline INTERP_BUILD
