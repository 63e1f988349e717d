#pragma once
#include "build.h"
// The interpreter's process-wide state: the current token, the lexer's counters and flags,
// and the five lists. Every routine works on this one record.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automaton.h"
#include "common/arena.h"
#include "common/input.h"
#include "common/nesting.h"
#include "common/out.h"
#include "common/run.h"
#include "list.h"
#include "token.h"

namespace interp::inline INTERP_BUILD {

// Rendered texts, each in a block of a multiple of 64 bytes carved from large chunks; a text
// that outgrows its block moves to a larger one and the old block is reused.
struct Vypisy {
  struct Vypis {
    const Prvek* uzel;
    char* text;  // null: not rendered since the node last changed
    std::uint32_t delka;
    std::uint32_t trida;  // the block holds 64 * (trida + 1) bytes
  };
  std::vector<Vypis> vypisy;
  common::Arena bloky;
  std::array<common::FreeList, 16> volne{};  // free blocks by class
};

// Assignments whose variables wait to be filed in the store's index, oldest first. Each
// variable is already a node at the front of the store, which is dropped when filing finds
// the name there before it. Written by the store only.
struct Odklad {
  struct Prirazeni {
    Prvek* uzel;
    std::uint32_t hash;
  };
  std::array<Prirazeni, 16> fronta{};
  std::size_t prvni = 0;
  std::size_t pocet = 0;
};

struct Stav {
  int typTokenu;
  common::Input* soubor;
  char aktToken[kText];
  int prevodPodminky;
  int zapisPodminky;
  int zapisVyrazu;
  int delka;
  char poznanaHodnota[kText];
  unsigned char vracenyZnak;  // 0: the push-back slot is empty
  int zanoreni;
  // Wide enough for any file: a file may hold more than 2^31 lines, a line more than 2^31
  // characters.
  std::int64_t aktRadek;
  std::int64_t aktSloupec;
  int lexChyba;
  StavAutomatu stav;
  Tok idTokenu;  // which of the texts the parser tests aktToken is, if any
  Seznam OBSAH_PROM;
  Seznam tokenyVyrazu;
  Seznam tokenyPodminky;
  Seznam vysledek;
  Seznam kolej;
  // The entry of each variable as a listing prints it, kept rendered because every
  // look-up lists the whole store; rendered at the first listing after the variable
  // changed, so a program that never looks up renders nothing (and holds no entries: they
  // are made at the first listing after their variable was created). Written by the store
  // only. vypisyPromennych.vypisy[i] belongs to the i-th variable created, that is to the
  // node OBSAH_PROM holds size() - 1 - i places from its front (variables are only ever
  // added at the front).
  Vypisy vypisyPromennych;
  // Name to node of OBSAH_PROM, attached to it by the store; InicializujSeznam on
  // OBSAH_PROM detaches it, and the store then starts it and the listing entries afresh.
  Rejstrik rejstrikPromennych;
  // The newest variables of OBSAH_PROM, not yet in rejstrikPromennych, in the plain build
  // only; until they are filed, OBSAH_PROM may hold a name twice. A look-up files them
  // first; the trace build, which lists OBSAH_PROM itself, files each at once.
  Odklad odklad;
  // Blocks (the program's own included), parenthesised operands and argument lists
  // entered and not yet left; bounds the recursion of the parser.
  int hloubka;
  // The program file, read a block at a time; written by the lexer only.
  common::Source vstup;
  // Standard input, from which "read" takes its words.
  common::Source standardniVstup;
};

extern Stav g;

// The builds with events (events.cpp) keep besides: where the token being read began, the
// states it went through, the routines open, and where the current and the last token end.
struct Sledovani {
  std::int64_t zacatek = 0;  // offset of the first character of the token being read
  std::int64_t radek = 0;    // its line (counted from 0, as the lexer counts) and column
  std::int64_t sloupec = 0;
  std::vector<std::uint8_t> stavy;  // the state each character took the automaton to
  bool stavu_vic = false;           // more characters than stavy holds
  std::int64_t zacatek_tokenu = 0;  // the current token
  std::int64_t konec_tokenu = 0;
  std::int64_t konec_predchoziho = 0;  // the token before it
  std::int64_t tokenu = 0;             // tokens read so far
  std::vector<const char*> rutiny;
  std::vector<std::int64_t> prikazy;  // open statements: their start, then tokens read at it
  std::vector<const char*> druhy;     // and their kinds
  const char* preskakuje = nullptr;   // the part of a conditional being read over
  const char* pripad = "";            // how the conversion took its token, and the top then
  std::string vrchol;
  std::vector<std::string> presunute;  // operators the conversion moved for the token
  bool jen_tokeny = false;             // steps --tokens: the lexer alone, each token in short
};
extern Sledovani sled;

// Back to the state a new process starts with, the memory of the last run given back.
void reset();

// "Prilis hluboke vnoreni na radku L.": nesting deeper than common::kMaxNesting ends the run
// instead of exhausting the stack.
[[noreturn]] void prilis_hluboke_vnoreni();
// One more level of nesting (blocks, parenthesised operands, argument lists), held for as long
// as the result lives.
inline common::Level uroven() { return common::Level(g.hloubka, prilis_hluboke_vnoreni); }

// Whole-text comparison of the current token.
inline bool je(Tok t) { return g.idTokenu == t; }

}  // namespace interp::inline INTERP_BUILD
