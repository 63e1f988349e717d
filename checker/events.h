// velt's events (common/events.h): hooks at the points where things happen, called only in
// the build with events (kEvents), so the plain build holds none of them.
#pragma once

#include <cstdint>
#include <span>
#include <type_traits>

#include "automaton.h"
#include "common/switches.h"

namespace velt {

inline constexpr bool kEvents = EVENTS != 0;

namespace udalosti {

// The grammar's productions, one per routine, as the routines' own comments write them: the
// events name the one a routine reads, and steps --tables lists them all.
struct Pravidlo {
  const char* rutina;
  const char* pravidlo;
};
std::span<const Pravidlo> pravidla();

// The run begins with its arguments (argv[0] the program's name).
void zacatek(int argc, const char* const* argv);
// The file is open and its first line passed over.
void soubor(const char* jmeno);
// One byte read by the automaton in state pred, which took it to state po (the states of the
// bytes before a token, blanks and comments, are not the token's).
void bajt(Stav pred, Stav po, unsigned char c);
// The token in t is complete, its lookahead given back; cut: the input ended inside it.
void token(bool cut);
// The byte read last has no transition from state s: a lexical error follows.
void chyba(Stav s);
void rutina(const char* jmeno);
void odchod(int otevreno);  // the routines entered since otevreno was open are left
int otevreno();
void presun(const char* text);  // a wagon moved from the siding to the result track
void vyhybka();                 // the step on t is done and both tracks printed
void promenna(const char* name, const char* value, bool nova);
void prijato();  // "SYNTAX OK"
void zprava(const char* druh);
void tabulka();  // the variable table, before it is printed and freed
void report();
int konec(int status);

}  // namespace udalosti

// Held by every grammar routine: when it returns, every routine entered since it was entered
// (the tail routines enter once a round of their loop) is left. A routine that an error ends
// is not left: it is open when the run ends.
struct Odchod {
  int otevreno = udalosti::otevreno();
  ~Odchod();
};
struct BezOdchodu {
  BezOdchodu() {}  // not trivial, so an unused one is no warning; it compiles to nothing
};
using Navrat = std::conditional_t<kEvents, Odchod, BezOdchodu>;

}  // namespace velt
