#pragma once
// The interpreter's process-wide state: the current token, the lexer's counters and flags,
// and the five lists. Every routine works on this one record.
#include <string>
#include <vector>

#include "common/input.h"
#include "common/out.h"
#include "common/run.h"
#include "list.hpp"
#include "token.hpp"

namespace interp {

struct Stav {
  int typTokenu;
  common::Input* soubor;
  char aktToken[kText];
  unsigned char znak;
  int prevodPodminky;
  int zapisPodminky;
  int zapisVyrazu;
  int delka;
  char poznanaHodnota[kText];
  unsigned char vracenyZnak;  // 0: the push-back slot is empty
  int zanoreni;
  int aktRadek;
  int aktSloupec;
  int lexChyba;
  int konecTokenu;
  int stav;
  Tok idTokenu;  // which of the texts the parser tests aktToken is, if any
  Seznam OBSAH_PROM;
  Seznam tokenyVyrazu;
  Seznam tokenyPodminky;
  Seznam vysledek;
  Seznam kolej;
  // The entry of each variable as a listing prints it, kept rendered because every
  // look-up lists the whole store; written by the store only. vypisyPromennych[i] belongs
  // to the i-th variable created, that is to the node OBSAH_PROM holds size() - 1 - i
  // places from its front (variables are only ever added at the front).
  std::vector<std::string> vypisyPromennych;
  // Blocks (the program's own included), parenthesised operands and argument lists
  // entered and not yet left; bounds the recursion of the parser.
  int hloubka;
  // Standard input, from which "read" takes its words.
  common::Source vstup;
};

extern Stav g;

// Back to the state a new process starts with, the memory of the last run given back.
void Reset();

// Deeper nesting than this ends the run instead of exhausting the stack.
inline constexpr int kMaxHloubka = 1000;

// Guards one level of nesting for as long as it lives.
class Vnoreni {
 public:
  Vnoreni();
  ~Vnoreni() { --g.hloubka; }
  Vnoreni(const Vnoreni&) = delete;
  Vnoreni& operator=(const Vnoreni&) = delete;
};

// Whole-text comparison of the current token.
inline bool Je(Tok t) { return g.idTokenu == t; }

}  // namespace interp
