// Every Czech word the golden outputs hold has its English: each routine that a trace names,
// each token kind, and each message line, with no Czech left in its translation. velt's words
// are taken from its events on the golden cases, which name every routine and token kind.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  VELT_ROUTINES,
  INTERP_ROUTINES,
  TOKEN_KINDS,
  INTERP_TOKEN_KINDS,
  inEnglish,
} from '../../src/glossary.js';
import { goldenCase, goldenCases } from './golden.js';
import { goldenEvents } from './events.js';

const veltRuns = goldenCases('velt')
  .map((name) => goldenEvents('velt', name))
  .filter(Boolean);

// Words of the messages that must not survive a translation.
const CZECH =
  /\b(na radku|pobliz|blizko|ocekavan\w*|nebo|nazev|chyba|Spatny|souboru|sloupec|radek|vyhybky|Prilis|pameti|neexistuje|Nespravny|Pouziti|soubor)\b/i;

test('every routine and token kind the programs print has an English gloss', () => {
  const routines = new Set();
  const kinds = new Set();
  for (const { events } of veltRuns) {
    for (const e of events) {
      if (e.event === 'enter') routines.add(e.routine);
      if (e.event === 'token') kinds.add(e.kind);
    }
  }
  assert.ok(routines.size > 25, `${routines.size} velt routines in the golden runs`);
  assert.ok(kinds.size >= 9, `${kinds.size} token kinds in the golden runs`);
  for (const r of routines) assert.ok(VELT_ROUTINES[r], `velt routine ${r}`);
  for (const k of kinds) assert.ok(TOKEN_KINDS[k], `token kind ${k}`);
  const entered = new Set();
  for (const name of goldenCases('pelvo')) {
    for (const m of goldenCase('pelvo', name).stdout.matchAll(/Jsem v (\w+)\(\)/g))
      entered.add(m[1]);
  }
  assert.ok(entered.size > 20, `${entered.size} routines in the pelvo outputs`);
  for (const r of entered) assert.ok(INTERP_ROUTINES[r], `interpreter routine ${r}`);
  // The interpreter's token kinds, which the editor's highlighting glosses.
  const interpKinds = new Set();
  for (const name of goldenCases('tamburk')) {
    for (const e of goldenEvents('tamburk', name)?.events ?? [])
      if (e.event === 'token') interpKinds.add(e.kind);
  }
  assert.equal(interpKinds.size, 8, [...interpKinds].join(' '));
  for (const k of interpKinds) assert.ok(INTERP_TOKEN_KINDS[k], `interpreter token kind ${k}`);
});

test('every message line of the golden outputs reads in English', () => {
  const lines = new Set();
  for (const { events } of veltRuns) {
    for (const e of events) {
      if (e.event !== 'message') continue;
      // A message that quotes a line break goes on over the next lines, which are the program's.
      const line = e.text.replace(/\n$/, '');
      if (CZECH.test(line.replace(/'[^']*$/, ''))) lines.add(line);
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
