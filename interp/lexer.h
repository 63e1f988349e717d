#pragma once
// The lexer: one token per call of DalsiToken in g.aktToken / g.typTokenu. The automaton
// (automaton.cpp) is the whole description of the tokens; a fast path in front of it
// (fast_path.h) takes the commonest tokens whole, and only those it can prove the automaton
// would take the same way. On the way the lexer keeps the block depth g.zanoreni and records
// tokens into g.tokenyVyrazu / g.tokenyPodminky on request.
#include <cstdint>

#include "build.h"
#include "common/input.h"

namespace interp::inline INTERP_BUILD {

// Token kinds, by the codes the lexer gives them (g.typTokenu, a recorded node's typ).
enum Typ : std::int32_t {
  kPromenna = 1,    // $name
  kSlovo = 2,       // a keyword or a procedure name
  kStrednik = 3,    // ;
  kOperator = 4,    // an operator or punctuation
  kCislo = 9,       // a number
  kRetezec = 11,    // a string, with its quotes
  kPrirazeni = 12,  // a lone =
  kTecka = 13,      // a lone .
};
// The printed name of each kind, by its code; "" for the codes no token has.
inline constexpr const char* kJmenaTypu[14] = {"", "promenna", "slovo",     "strednik", "operator",
                                               "", "",         "",          "",         "cislo",
                                               "", "retezec",  "prirazeni", "tecka"};

// Makes soubor the program file, read from its beginning.
void novy_vstup(common::Input& soubor);
// The next token: the fast path in front of the automaton (fast_path.h) takes it when it can.
void DalsiToken();
// DalsiToken with the automaton alone, without the fast path in front of it: for the tests
// and the fuzz target that hold the two to the same tokens.
void token_automatem();
void LexikalniChyba(std::int64_t radek, std::int64_t sloupec);

}  // namespace interp::inline INTERP_BUILD
