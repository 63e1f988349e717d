#include "grammar.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "common/nesting.h"
#include "events.h"
#include "lexer.h"
#include "state.h"
#include "vars.h"
#include "yard.h"

namespace velt {

namespace {

#define SYNTAX_ERROR "SYNTAX ERROR na radku %i pobliz '%s', "
const char* const M1 = SYNTAX_ERROR "ocekavano '{'.\n";
const char* const M2 = SYNTAX_ERROR "ocekavan konec souboru.\n";
const char* const M3 = SYNTAX_ERROR
    "ocekavano '}', 'while', 'if', 'function', 'read', 'write', nazev funkce nebo promenne.\n";
const char* const M4 = SYNTAX_ERROR "ocekavano ';'.\n";
const char* const M5 = SYNTAX_ERROR
    "ocekavano 'while', 'if', 'function', 'read', 'write', nazev funkce nebo promenne.\n";
const char* const M6 = SYNTAX_ERROR "ocekavano 'while'.\n";
const char* const M7 = SYNTAX_ERROR "ocekavano 'if'.\n";
const char* const M8 = SYNTAX_ERROR
    "ocekavano '}', 'while', 'if', 'else', 'function', 'read', 'write', nazev funkce nebo "
    "promenne.\n";
const char* const M9 = SYNTAX_ERROR "ocekavan nazev funkce.\n";
const char* const M10 = SYNTAX_ERROR "ocekavano '('.\n";
const char* const M11 = SYNTAX_ERROR "ocekavano ')'.\n";
const char* const M12 = SYNTAX_ERROR "ocekavano 'function'.\n";
const char* const M13 = SYNTAX_ERROR "ocekavano ')' nebo nazev promenne.\n";
const char* const M14 = SYNTAX_ERROR "ocekavan nazev promenne.\n";
const char* const M15 = SYNTAX_ERROR "ocekavano ')' nebo ','.\n";
const char* const M16 =
    SYNTAX_ERROR "ocekavan nazev funkce, '(', ')', '!', '-', cislo, nazev promenne nebo retezec.\n";
const char* const M17 = SYNTAX_ERROR "ocekavano ')', ','.\n";
const char* const M18 = SYNTAX_ERROR "ocekavano 'read'.\n";
const char* const M19 = SYNTAX_ERROR "ocekavano 'write'.\n";
const char* const M20 = SYNTAX_ERROR "ocekavano ':='.\n";
const char* const M21 =
    SYNTAX_ERROR "ocekavan nazev funkce, '(', '!', cislo, nazev promenne nebo retezec.\n";
const char* const M22 = SYNTAX_ERROR "ocekavano '&&' nebo '||'.\n";
const char* const M23 =
    SYNTAX_ERROR "ocekavan nazev funkce, '(', cislo, nazev promenne nebo retezec.\n";
const char* const M24 = SYNTAX_ERROR "ocekavano '<', '>', '<=', '>=', '<>' nebo '='.\n";
const char* const M25 = SYNTAX_ERROR "ocekavano '+' nebo '-'.\n";
const char* const M26 = SYNTAX_ERROR "ocekavano '*', '/' nebo '%'.\n";
const char* const M27 = SYNTAX_ERROR "ocekavano '^'.\n";
const char* const M28 =
    SYNTAX_ERROR "ocekavano nazev funkce, '(', cislo, nazev promenne nebo retezec.\n";
const char* const M_HLOUBKA = SYNTAX_ERROR "prilis hluboke vnoreni.\n";
#undef SYNTAX_ERROR

[[noreturn]] void syntax(const char* zprava) {
  common::out::format(zprava, radek, t.text);
  if constexpr (kEvents) udalosti::zprava("syntax");
  common::end_run(3);
}

void trace(const char* routine) {
  if (debug == 1) {
    common::out::str(routine);
    common::out::ch('\n');
  }
  if constexpr (kEvents) udalosti::rutina(routine);
}

// A text the grammar compares the token with, as its number among the known texts: the lexer
// gives each token that number, so a comparison is one of numbers.
struct Text {
  int32_t known;
  consteval Text(const char* text) : known(kZnameTexty.number(text)) {}
};
inline bool is(Text text) { return t.known == text.known; }

// Texts of which the token may have any, as a set of their numbers.
struct Texts {
  common::TextSet set;
  consteval Texts(std::initializer_list<std::string_view> texts) : set(kZnameTexty.set(texts)) {}
};
inline bool in(Texts texts) { return common::in(texts.set, t.known); }

// Consumes a token that must have the given text.
void expect(Text text, const char* zprava) {
  if (!is(text)) syntax(zprava);
  lex();
}

// ID, "(", NUM, VAR or STR: what an operand may begin with.
bool operand() {
  return t.type == kKlicSlovo || t.type == kCislo || t.type == kPromenna || t.type == kRetezec ||
         is("(");
}

bool keyword() { return in({"while", "if", "function", "read", "write"}); }

// One more level of blocks, parenthesised operands and argument lists, taken with the opening
// "{" or "(" current, which the message names.
[[noreturn]] void prilis_hluboko() { syntax(M_HLOUBKA); }
common::Level uroven() { return common::Level(hloubka, prilis_hluboko); }

}  // namespace

void BLOK() {
  // BLOK -> "{" PRIKAZ PR1
  const Navrat navrat;
  trace("BLOK");
  if (!is("{")) syntax(M1);
  const common::Level level = uroven();
  lex();
  PRIKAZ();
  PR1();
}

void PR1() {
  // PR1 -> "}" | PRIKAZ PR1
  // The tail recursion is a loop, so a long block costs no stack.
  const Navrat navrat;
  for (;;) {
    trace("PR1");
    if (is("}")) {
      lex();
      return;
    }
    if (!keyword() && t.type != kKlicSlovo && t.type != kPromenna) syntax(M3);
    PRIKAZ();
  }
}

void PRIKAZ() {
  // PRIKAZ -> CYKLUS | VETVENI | DEFFUNKCE | VSTUP ";" | VYSTUP ";" | VOLFUNKCE ";"
  //         | PRIRAZENI ";"
  const Navrat navrat;
  trace("PRIKAZ");
  if (is("while")) return CYKLUS();
  if (is("if")) return VETVENI();
  if (is("function")) return DEFFUNKCE();
  if (is("read"))
    VSTUP();
  else if (is("write"))
    VYSTUP();
  else if (t.type == kKlicSlovo)
    VOLFUNKCE();
  else if (t.type == kPromenna)
    PRIRAZENI();
  else
    syntax(M5);
  expect(";", M4);
}

void CYKLUS() {
  // CYKLUS -> "while" PODMINKA BLOK
  const Navrat navrat;
  trace("CYKLUS");
  expect("while", M6);
  PODMINKA();
  BLOK();
}

void VETVENI() {
  // VETVENI -> "if" PODMINKA BLOK V1
  const Navrat navrat;
  trace("VETVENI");
  expect("if", M7);
  PODMINKA();
  BLOK();
  V1();
}

void V1() {
  // V1 -> "else" BLOK | e
  const Navrat navrat;
  trace("V1");
  if (is("else")) {
    lex();
    BLOK();
  } else if (!is("}") && !keyword() && t.type != kKlicSlovo && t.type != kPromenna) {
    syntax(M8);
  }
}

void DEFFUNKCE() {
  // DEFFUNKCE -> "function" ID "(" F1 ")" BLOK
  const Navrat navrat;
  trace("DEFFUNKCE");
  expect("function", M12);
  if (t.type != kKlicSlovo) syntax(M9);
  lex();
  expect("(", M10);
  F1();
  expect(")", M11);
  BLOK();
}

void F1() {
  // F1 -> VAR P1 | e
  const Navrat navrat;
  trace("F1");
  if (t.type == kPromenna) {
    lex();
    P1();
  } else if (!is(")")) {
    syntax(M13);
  }
}

void P1() {
  // P1 -> "," VAR P1 | e
  const Navrat navrat;
  for (;;) {
    trace("P1");
    if (is(",")) {
      lex();
      if (t.type != kPromenna) syntax(M14);
      lex();
    } else if (is(")")) {
      return;
    } else {
      syntax(M15);
    }
  }
}

void VOLFUNKCE() {
  // VOLFUNKCE -> ID "(" F2 ")"
  const Navrat navrat;
  trace("VOLFUNKCE");
  if (t.type != kKlicSlovo) syntax(M9);
  lex();
  if (!is("(")) syntax(M10);
  const common::Level level = uroven();
  lex();
  F2();
  expect(")", M11);
}

void F2() {
  // F2 -> LOGVYRAZ P2 | e
  const Navrat navrat;
  trace("F2");
  if (t.type == kKlicSlovo || is("(") || is("!") || is("-") || t.type == kCislo ||
      t.type == kPromenna || t.type == kRetezec) {
    LOGVYRAZ();
    P2();
  } else if (!is(")")) {
    syntax(M16);
  }
}

void P2() {
  // P2 -> "," LOGVYRAZ P2 | e
  const Navrat navrat;
  for (;;) {
    trace("P2");
    if (is(",")) {
      lex();
      LOGVYRAZ();
    } else if (is(")")) {
      return;
    } else {
      syntax(M17);
    }
  }
}

void VSTUP() {
  // VSTUP -> "read" "(" VAR ")"
  const Navrat navrat;
  trace("VSTUP");
  expect("read", M18);
  expect("(", M10);
  if (t.type != kPromenna) syntax(M14);
  lex();
  expect(")", M11);
}

void VYSTUP() {
  // VYSTUP -> "write" "(" LOGVYRAZ ")"
  const Navrat navrat;
  trace("VYSTUP");
  expect("write", M19);
  expect("(", M10);
  LOGVYRAZ();
  expect(")", M11);
}

void PRIRAZENI() {
  // PRIRAZENI -> VAR ":=" LOGVYRAZ
  // Both texts are held across later tokens: token texts are never freed.
  const Navrat navrat;
  trace("PRIRAZENI");
  if (t.type != kPromenna) syntax(M14);
  const char* name = t.text;
  lex();
  expect(":=", M20);
  const char* value = t.text;
  LOGVYRAZ();
  save_var(name, value);
}

void PODMINKA() {
  // PODMINKA -> "(" LOGVYRAZ ")"
  const Navrat navrat;
  trace("PODMINKA");
  expect("(", M10);
  LOGVYRAZ();
  expect(")", M11);
}

void LOGVYRAZ() {
  // LOGVYRAZ -> LV1 LOGVYRAZ_
  const Navrat navrat;
  trace("LOGVYRAZ");
  if (!operand() && !is("!")) syntax(M21);
  vyhybka();
  LV1();
  LOGVYRAZ_();
}

void LOGVYRAZ_() {
  // LOGVYRAZ_ -> ("&&" | "||") LV1 LOGVYRAZ_ | e
  const Navrat navrat;
  for (;;) {
    trace("LOGVYRAZ_");
    if (in({"&&", "||"})) {
      vyhybka();
      lex();
      LV1();
    } else if (in({";", ")", ","})) {
      return;
    } else {
      syntax(M22);
    }
  }
}

void LV1() {
  // LV1 -> "!" LV2 | LV2
  const Navrat navrat;
  trace("LV1");
  if (operand()) return LV2();
  if (!is("!")) syntax(M21);
  vyhybka();
  lex();
  LV2();
}

void LV2() {
  // LV2 -> AVYRAZ LV2_
  const Navrat navrat;
  trace("LV2");
  if (!operand()) syntax(M23);
  AVYRAZ();
  LV2_();
}

void LV2_() {
  // LV2_ -> ("<" | ">" | "<=" | ">=" | "<>" | "=") AVYRAZ LV2_ | e
  const Navrat navrat;
  for (;;) {
    trace("LV2_");
    if (in({"<", ">", "<=", ">=", "<>", "="})) {
      vyhybka();
      lex();
      AVYRAZ();
    } else if (in({";", ")", ",", "&&", "||"})) {
      return;
    } else {
      syntax(M24);
    }
  }
}

void AVYRAZ() {
  // AVYRAZ -> AV1 AVYRAZ_
  const Navrat navrat;
  trace("AVYRAZ");
  if (!operand()) syntax(M23);
  AV1();
  AVYRAZ_();
}

void AVYRAZ_() {
  // AVYRAZ_ -> ("+" | "-") AV1 AVYRAZ_ | e
  const Navrat navrat;
  for (;;) {
    trace("AVYRAZ_");
    if (in({"+", "-"})) {
      vyhybka();
      lex();
      AV1();
    } else if (in({";", ")", ",", "&&", "||", "<", ">", "<=", ">=", "<>", "="})) {
      return;
    } else {
      syntax(M25);
    }
  }
}

void AV1() {
  // AV1 -> AV2 AV1_
  const Navrat navrat;
  trace("AV1");
  if (!operand()) syntax(M23);
  AV2();
  AV1_();
}

void AV1_() {
  // AV1_ -> ("*" | "/" | "%") AV2 AV1_ | e
  const Navrat navrat;
  for (;;) {
    trace("AV1_");
    if (in({"*", "/", "%"})) {
      vyhybka();
      lex();
      AV2();
    } else if (in({";", ")", ",", "&&", "||", "<", ">", "<=", ">=", "<>", "=", "+", "-"})) {
      return;
    } else {
      syntax(M26);
    }
  }
}

void AV2() {
  // AV2 -> AV3 AV2_
  const Navrat navrat;
  trace("AV2");
  if (!operand()) syntax(M23);
  AV3();
  AV2_();
}

void AV2_() {
  // AV2_ -> "^" AV3 AV2_ | e
  const Navrat navrat;
  for (;;) {
    trace("AV2_");
    if (is("^")) {
      vyhybka();
      lex();
      AV3();
    } else if (in({";", ")", ",", "&&", "||", "<", ">", "<=", ">=", "<>", "=", "+", "-", "*", "/",
                   "%"})) {
      return;
    } else {
      syntax(M27);
    }
  }
}

void AV3() {
  // AV3 -> VOLFUNKCE | "(" LOGVYRAZ ")" | NUM | VAR | STR
  const Navrat navrat;
  trace("AV3");
  if (t.type == kKlicSlovo) return VOLFUNKCE();
  if (is("(")) {
    const common::Level level = uroven();
    lex();
    LOGVYRAZ();
    expect(")", M11);
  } else if (t.type == kCislo || t.type == kPromenna || t.type == kRetezec) {
    lex();
  } else {
    syntax(M28);
  }
}

void VELT() {
  // VELT -> "{" BLOK <end of input>
  const Navrat navrat;
  trace("VELT");
  if (!is("{")) syntax(M1);
  BLOK();
  if (!file.eof || t.text[0] != '\0') syntax(M2);
  if (debug == 1) common::out::str("SYNTAX OK\n");
  if constexpr (kEvents) udalosti::prijato();
}

}  // namespace velt
