#pragma once
#include <cstdint>

#include "build.h"
#include "common/input.h"

// The lexer: a character reader with one character of push-back and an automaton that
// publishes one token per call in g.aktToken / g.typTokenu, keeps the block depth
// g.zanoreni, and records tokens into g.tokenyVyrazu / g.tokenyPodminky on request.
namespace interp::inline INTERP_BUILD {

// Token type codes.
inline constexpr int kPromenna = 1;  // $name
inline constexpr int kSlovo = 2;     // a keyword or a procedure name
inline constexpr int kStrednik = 3;  // ;
inline constexpr int kOperator = 4;
inline constexpr int kCislo = 9;
inline constexpr int kRetezec = 11;
inline constexpr int kPrirazeni = 12;  // a lone =
inline constexpr int kTecka = 13;      // a lone .

// Makes soubor the program file and forgets anything buffered from an earlier one.
void novy_vstup(common::Input& soubor);
void DalsiToken();
void LexikalniChyba(std::int64_t radek, std::int64_t sloupec);

}  // namespace interp::inline INTERP_BUILD
