// The Czech words the programs print, in English: routine names, token kinds and messages.
// The programs keep their own vocabulary; the page glosses it where it appears so that a
// learner who reads no Czech can follow a trace.

// velt's grammar routines. A name ending in an underscore is the tail of its level: it repeats
// "operator, operand" for as long as it finds one of its operators.
export const VELT_ROUTINES = {
  VELT: 'program: one block, then the end of the file',
  BLOK: 'block: "{", statements, "}"',
  PR1: 'rest of a block: another statement or the closing "}"',
  PRIKAZ: 'statement (prikaz: command)',
  CYKLUS: 'loop: while (cyklus: cycle)',
  VETVENI: 'conditional: if (vetveni: branching)',
  V1: 'else part of a conditional',
  DEFFUNKCE: 'function definition',
  F1: 'parameter list of a definition',
  P1: 'further parameters: "," and a variable',
  VOLFUNKCE: 'function call (volani: calling)',
  F2: 'argument list of a call',
  P2: 'further arguments: "," and an expression',
  VSTUP: 'read statement (vstup: input)',
  VYSTUP: 'write statement (vystup: output)',
  PRIRAZENI: 'assignment (prirazeni)',
  PODMINKA: 'condition in parentheses (podminka)',
  LOGVYRAZ: 'logical expression: operands joined by && and || (vyraz: expression)',
  LOGVYRAZ_: 'tail of a logical expression: && or || and the next operand',
  LV1: 'negation level: an optional "!"',
  LV2: 'comparison level',
  LV2_: 'tail of a comparison: < > <= >= <> = and the next sum',
  AVYRAZ: 'arithmetic expression: sum level (+ -)',
  AVYRAZ_: 'tail of a sum: + or - and the next product',
  AV1: 'product level (* / %)',
  AV1_: 'tail of a product: * / % and the next power',
  AV2: 'power level (^)',
  AV2_: 'tail of a power: ^ and the next operand',
  AV3: 'operand: a number, variable, string, call or parenthesised expression',
};

// The interpreter's grammar routines, as pelvo names them on entry ("Jsem v X()": "I am in X").
export const INTERP_ROUTINES = {
  S: 'program: one block',
  B: 'block: begin, statements, end',
  C: 'statement list: statements separated by ";"',
  P: 'statement: chooses the routine by the first token',
  P1: 'assignment',
  P2: 'loop: while',
  P3: 'conditional: if',
  z1: 'what follows a then-block that was passed over (else or endif)',
  D: 'procedure definition (procedura)',
  D1: 'parameter list of a procedure',
  D2: 'one parameter',
  D3: 'further parameters: "," and a variable',
  N: 'return',
  I: 'read statement',
  J: 'write statement',
  V: 'procedure call',
  W: 'argument list of a call',
  S_: 'arguments: an expression, then more',
  S1: 'further arguments: "," and an expression',
  L: 'logical expression: operands joined by & and |',
  L_: 'tail of a logical expression',
  L1: '& or | and the next operand',
  A_: 'negation level: an optional "!"',
  B_: 'comparison level',
  X1: 'an optional comparison operator and the second sum',
  O: 'comparison operator: < > <= >= != ==',
  A: 'sum level (+ -)',
  U: 'tail of a sum',
  A1: '+ or - and the next product',
  T: 'product level (* /)',
  X: 'tail of a product',
  T1: '* or / and the next factor',
  R: 'dot level (.)',
  Y: 'tail of a dot expression',
  F: 'factor: a number, variable, string, call or parenthesised expression',
};

// The kinds velt's lexer gives its tokens (the "[kind] text" lines of --debug).
export const TOKEN_KINDS = {
  cislo: 'number',
  retezec: 'string',
  promenna: 'variable',
  klic_slovo: 'keyword or identifier (klicove slovo: key word)',
  komentar: 'comment',
  operator: 'operator',
  ukonznak: 'terminator ";" (ukoncovaci znak: ending character)',
  blok: 'block brace "{" or "}"',
  prirad: 'assignment sign ":="',
  carka: 'comma',
};

// The kinds the interpreter's lexer gives its tokens (kJmenaTypu in interp/lexer.h).
export const INTERP_TOKEN_KINDS = {
  promenna: 'variable: "$" and a name',
  slovo: 'word: a keyword or a procedure name',
  strednik: 'semicolon ";" (strednik)',
  operator: 'operator or punctuation',
  cislo: 'number',
  retezec: 'string, with its quotes',
  prirazeni: 'assignment sign "=" (prirazeni: assignment)',
  tecka: 'dot "." between operands (tecka: dot)',
};

// The token kinds of a language: velt's, or the interpreter's (tamburk and pelvo).
export function tokenKindsOf(language) {
  return language === 'velt' ? TOKEN_KINDS : INTERP_TOKEN_KINDS;
}

// Phrases of the messages, longest first so that a phrase wins over the words inside it.
const PHRASES = [
  [/SYNTAX ERROR na radku (\d+) pobliz/g, 'syntax error on line $1 near'],
  [/LEX: Spatny symbol na radku (\d+)\./g, 'lexical error: bad symbol on line $1.'],
  [/LEX: Spatny symbol na radku (\d+)/g, 'lexical error: bad symbol on line $1'],
  [/LEX ERROR: moc dlouhy slovo/g, 'lexical error: word too long'],
  [/SK ERROR: Chyba vyhybky \(radek (\d+)\)/g, 'shunting-yard error (line $1)'],
  [
    /Lexikalni chyba na radku (\d+), sloupec (\d+)/g,
    'lexical error on line $1 (counted from 0), column $2',
  ],
  [/Syntaktick\w* chyba: na radku (\d+) blizko/g, 'syntax error: on line $1 (counted from 0) near'],
  [/Prilis hluboke vnoreni na radku (\d+)/g, 'nesting too deep on line $1 (counted from 0)'],
  [/Vysledek je prilis dlouhy/g, 'the result is too long'],
  [/Soubor neexistuje/g, 'the file does not exist'],
  [/Nedostatek pameti/g, 'out of memory'],
  [/Syntaxe je v poradku/g, 'the syntax is correct'],
  [/Konec souboru/g, 'End of file'],
  [/konec souboru/g, 'end of file'],
  [/PROMENNA NENALEZENA/g, 'VARIABLE NOT FOUND'],
  [/Nespravny pocet argumentu/g, 'wrong number of arguments'],
  [/Nespravny argument/g, 'wrong argument'],
  [/Pouziti/g, 'Usage'],
  [/<soubor>/g, '<file>'],
  [/Ocekavana cislice/g, 'a digit expected'],
  [/nazev funkce nebo promenne/g, 'a function or variable name'],
  [/nazev funkce/g, 'a function name'],
  [/nazev promenne/g, 'a variable name'],
  [/[Oo]cekavan[oa]?/g, 'expected'],
  [/ pobliz /g, ' near '],
  [/\bnebo\b/g, 'or'],
  [/\bcislo\b/g, 'a number'],
  [/\bretezec\b/g, 'a string'],
];

// The message in English, or null when it holds no Czech phrase. Quoted program text
// ('...') is left as it stands: it is the program's, not the message's.
export function inEnglish(message) {
  let changed = false;
  const parts = message.split(/('[^']*')/);
  const out = parts.map((part, i) => {
    if (i % 2 === 1) return part;
    let text = part;
    for (const [pattern, english] of PHRASES) {
      const next = text.replace(pattern, english);
      if (next !== text) changed = true;
      text = next;
    }
    return text;
  });
  return changed ? out.join('') : null;
}

// The routine glossary of a program: velt's and the interpreter's share some names (P1, P2)
// that mean different things.
export function routinesOf(program) {
  return program === 'velt' ? VELT_ROUTINES : INTERP_ROUTINES;
}
