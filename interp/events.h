#pragma once
#include "build.h"
// The interpreter's events (common/events.h): hooks at the points where things happen,
// called only in the builds with events (kEvents), so the plain builds hold none of them.
#include <span>
#include <type_traits>

#include "automaton.h"
#include "list.h"
#include "trace.h"

namespace interp::inline INTERP_BUILD {

namespace udalosti {

// The grammar's productions, one per routine, as the routines' own comments write them: the
// events name the one a routine reads, and steps --tables lists them all.
struct Pravidlo {
  const char* rutina;
  const char* pravidlo;
};
std::span<const Pravidlo> pravidla();

void zacatek();
// One character read by the automaton in state pred, with the step k it made.
void znak(StavAutomatu pred, const Krok& k);
void token();  // the token is current, its depth kept and its recording done
void vstup(const char* rutina);
int otevreno();
void odchod(int otevreno);
void prikaz();                                      // a statement begins with the current token
void konec_prikazu();                               // and ends, the token after it current
void zaznam(const char* co, const Seznam& tokeny);  // recorded tokens, listed
void prevod(const Prvek& t);                        // one token of the conversion taken
void prevod_hotov();                                // the siding emptied into the result
void vlozeno(const char* hodnota, bool vysledek);   // pushed: an operation's result, or not
void operace(const char* a, const char* op, const char* b, const char* vysledek);
void ulozeni(const char* nazev, const char* hodnota, bool nova);
void vypis_promennych();  // the store listed, newest first
void hodnota(const char* nazev, const char* hodnota, bool nalezena);
void cteni(const char* nazev, const char* slovo);
void zapis(const char* nazev, const char* hodnota);
void podminka(const char* hodnota, bool then);
void preskoceno(const char* cast, long long od);
long long konec_tokenu();  // the end of the current token
void zprava(const char* druh);
// For the trace build's lines, each told right after the line it stands for.
void konec_bloku();                    // B consumed its "end" and read the next token
void prirazeni(const char* promenna);  // an assignment to promenna begins
void vyraz(bool rozpoznan);            // its expression recognised, or not
void hodnota_prirazeni(const char* hodnota);
void vypis_po_prirazeni();          // the store listed oldest first after an assignment
void preskakuje(const char* cast);  // reading over a block begins (null: it ends)
void podminka_prevedena();
void hodnota_podminky(const char* hodnota);
void konec_podminky();
void vyhodnoceni(const Seznam& postfix);                        // the evaluation begins
void prvek(const char* text, int typ);                          // one postfix element taken
void odebrano(int operand, const char* hodnota, bool prazdny);  // popped as operand 1 or 2
void pruchod(const Seznam& zasobnik);  // one element done: the stack after it
void vyhodnoceno(const char* hodnota);
void presun(const char* text);                        // an operator moved to the postfix list
void pripad(const char* pripad, const char* vrchol);  // how the conversion takes the token
void prevod_zacatek();
void cteni_zacatek();
int konec(int status);

}  // namespace udalosti

// A grammar routine entered (its trace line printed, if any).
inline void vstup(const char* rutina) {
  if constexpr (kEvents) udalosti::vstup(rutina);
}

// Held by every grammar routine: when it returns, every routine entered since it was entered
// (the routines walked as loops enter once a round) is left. A routine that an error ends is
// not left: it is open when the run ends.
struct Odchod {
  int otevreno = udalosti::otevreno();
  ~Odchod();
};
struct BezOdchodu {
  BezOdchodu() {}  // not trivial, so an unused one is no warning; it compiles to nothing
};
using Navrat = std::conditional_t<kEvents, Odchod, BezOdchodu>;

// Held by P: a statement from its first token to the token after it.
struct Prikaz {
  Prikaz() { udalosti::prikaz(); }
  ~Prikaz();
};
using Statement = std::conditional_t<kEvents, Prikaz, BezOdchodu>;

}  // namespace interp::inline INTERP_BUILD
