// Process-wide state of velt, all in one place. Each field names the module that writes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/arena.h"
#include "common/input.h"
#include "common/out.h"
#include "common/run.h"

namespace velt {

// The current token. Texts are never freed or changed once the lexer has moved on.
struct token {
  int32_t type;
  const char* text;
  int32_t known;  // the text's number among kZnameTexty (lexer.h), or 0
};

// A wagon on one of the two shunting-yard tracks.
struct vagon {
  char* text;
  vagon* next;
};

// A record of the variable table.
struct var {
  char* name;
  char* value;
  int32_t scope;
  var* next;
};

// Rendered text of a track ("text " per wagon), so printing a track is one copy.
// Text can be added at both ends: the siding grows toward the front, the result track
// toward the back.
struct Pas {
  char* buf = nullptr;
  int64_t cap = 0;
  int64_t begin = 0;
  int64_t end = 0;
};

// lexer
extern token t;
extern int64_t
    radek;  // wide enough for any file; also raised by the driver for a skipped first line
extern common::Arena texty;  // token texts

// A name the lexer stored lately, by its first 16 bytes (zero past its end): a name met again
// takes that text instead of a copy of its own.
struct nedavny {
  uint64_t a;
  uint64_t b;
  const char* text;
  uint64_t beh;  // the run that stored it: the texts of an earlier run are gone
};
inline constexpr int kNedavnych = static_cast<int>(common::ordinary_or_small(4096, 4));
extern nedavny nedavne[kNedavnych];
extern uint64_t beh;  // the current run, counted from 1

// driver
extern int32_t debug;
extern common::Source file;  // read by the lexer and the driver

// grammar: open blocks, parenthesised operands and call argument lists
extern int32_t hloubka;

// yard
extern vagon* slepa_kolej;
extern vagon* vysledek;
extern vagon* vysledek_posledni;  // last wagon, so attaching does not walk the track
extern Pas slepa_kolej_text;
extern Pas vysledek_text;
extern common::Arena depo;  // wagons and their texts

// vars
extern var* promenne;
extern int32_t scope;
// The records of promenne by name and scope, so that an assignment finds its record without
// walking the table: open addressing, linear probing, at most half full; null is a free slot.
struct rejstrik {
  var** sloty = nullptr;
  size_t velikost = 0;  // a power of two, or 0 before the first record
  size_t pocet = 0;
};
extern rejstrik promenne_podle_jmena;

// events (events.cpp, in the build with events only): where the token being read began, the
// states it went through, the routines open, and the wagons the current step moved.
struct sledovani {
  int64_t zacatek = 0;        // offset of the token's first byte
  int64_t radek_zacatku = 1;  // its line and column
  int64_t sloupec_zacatku = 1;
  int64_t zacatek_radku = 0;   // offset of the first byte of the line being read
  std::vector<uint8_t> stavy;  // the state each byte of the token took the automaton to
  bool stavu_vic = false;      // more bytes than stavy holds
  std::vector<const char*> rutiny;
  std::vector<std::string> presunute;
  std::vector<std::string>
      report;  // the variable table as the report prints it: scope, name, value
  // steps --tokens: the lexer alone, each token told in short.
  bool jen_tokeny = false;
};
extern sledovani sled;

// Back to the state at process start, with the memory of the last run given back, so that
// every run in one process starts as a new process would.
void reset_state();

}  // namespace velt
