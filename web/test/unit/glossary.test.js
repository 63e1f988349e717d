// Every Czech word the golden outputs hold has its English: each routine that a trace names,
// each token kind, and each message line, with no Czech left in its translation.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { VELT_ROUTINES, INTERP_ROUTINES, TOKEN_KINDS, inEnglish } from '../../src/glossary.js';
import { ROUTINES, TOKEN_TYPES, readVeltTrace } from '../../src/trace/velt.js';
import { goldenCase, goldenCases } from './golden.js';

// Words of the messages that must not survive a translation.
const CZECH =
  /\b(na radku|pobliz|blizko|ocekavan\w*|nebo|nazev|chyba|Spatny|souboru|sloupec|radek|vyhybky|Prilis|pameti|neexistuje|Nespravny|Pouziti|soubor)\b/i;

test('every routine and token kind the programs print has an English gloss', () => {
  for (const r of ROUTINES) assert.ok(VELT_ROUTINES[r], `velt routine ${r}`);
  for (const k of TOKEN_TYPES) assert.ok(TOKEN_KINDS[k], `token kind ${k}`);
  const entered = new Set();
  for (const name of goldenCases('pelvo')) {
    for (const m of goldenCase('pelvo', name).stdout.matchAll(/Jsem v (\w+)\(\)/g))
      entered.add(m[1]);
  }
  assert.ok(entered.size > 20, `${entered.size} routines in the pelvo outputs`);
  for (const r of entered) assert.ok(INTERP_ROUTINES[r], `interpreter routine ${r}`);
});

test('every message line of the golden outputs reads in English', () => {
  const lines = new Set();
  for (const name of goldenCases('velt')) {
    const { stdout } = goldenCase('velt', name);
    // A message that quotes a line break goes on over the next lines, which are the program's.
    for (const s of readVeltTrace(stdout).steps) {
      if (s.kind === 'message' && CZECH.test(s.message.replace(/'[^']*$/, '')))
        lines.add(s.message);
    }
  }
  for (const program of ['tamburk', 'pelvo']) {
    for (const name of goldenCases(program)) {
      for (const line of goldenCase(program, name).stdout.split('\n')) {
        const m =
          /(Lexikalni chyba|Syntaktick|Prilis hluboke|Vysledek je prilis|Konec souboru|Soubor neexistuje|Nedostatek pameti|Syntaxe je).*/.exec(
            line,
          );
        if (m) lines.add(m[0]);
      }
    }
  }
  assert.ok(lines.size > 40, `${lines.size} message lines`);
  for (const line of lines) {
    const english = inEnglish(line);
    assert.ok(english, `no translation for ${line}`);
    // The program's own text, quoted in the message, may be anything; the rest is English.
    assert.doesNotMatch(english.replace(/'[^']*'/g, "''"), CZECH, `${line} -> ${english}`);
  }
});

test('a message keeps the program text it quotes as it stands', () => {
  const cases = [
    [
      "SYNTAX ERROR na radku 3 pobliz 'nebo', ocekavano ')' nebo ','.",
      "syntax error on line 3 near 'nebo', expected ')' or ','.",
    ],
    [
      "LEX: Spatny symbol na radku 2. Ocekavana cislice pobliz '1.'.",
      "lexical error: bad symbol on line 2. a digit expected near '1.'.",
    ],
    ['SK ERROR: Chyba vyhybky (radek 7).', 'shunting-yard error (line 7).'],
    ['$a$ := 1;', null],
  ];
  for (const [czech, english] of cases) assert.equal(inEnglish(czech), english, czech);
});
