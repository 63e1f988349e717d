// What the step view teaches beside the steps: why each step happened, the grammar with the
// production being read, and the lexer's automaton through the current token.
//   node --test test/browser/   (after scripts/web-build)
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { openBrowser, openPage, runInPage } from './browser.mjs';

const STEPS = join(
  process.env.NATIVE_DIR ?? fileURLToPath(new URL('../../../build/release', import.meta.url)),
  'steps',
  'steps',
);

const browser = await openBrowser();
const page = await openPage(browser);
after(() => browser.close());

async function goToStep(i) {
  await page.$eval(
    '#step-slider',
    (s, v) => {
      s.value = String(v);
      s.dispatchEvent(new Event('input'));
    },
    i,
  );
}

// The first step whose text in `selector` is `text`, by the slider.
async function findStep(selector, text) {
  const max = Number(await page.$eval('#step-slider', (s) => s.max));
  for (let i = 0; i <= max; i++) {
    await goToStep(i);
    const shown = await page.$eval(
      '#step-view',
      (v, sel) => v.querySelector(sel)?.textContent,
      selector,
    );
    if (shown === text) return i;
  }
  return assert.fail(`no step with ${selector} "${text}"`);
}

const why = () => page.textContent('#step-view .why');

test('each step says why it happened, and the announcement says it too', async () => {
  await runInPage(page, { choice: 'velt', source: '{ $a$ := 1 + 2 * 3; }\n' });
  // Steps: 1 attached, + parked on the empty siding, * parked over +, the report.
  const expected = [
    'Why: 1 is a number, so it goes straight to the result track.',
    'Why: the siding is empty, so + waits on it.',
    'Why: * binds tighter than + on top of the siding, so * waits on top.',
    'Why: the program is accepted, so velt prints its variable table and both tracks as the last step left them.',
  ];
  for (const [i, sentence] of expected.entries()) {
    await goToStep(i);
    assert.equal(await why(), sentence, `step ${i + 1}`);
  }
  await goToStep(2);
  assert.match(await page.textContent('#step-announce'), /\* binds tighter than \+ on top/);
  // The program's texts stand apart from the words.
  assert.deepEqual(await page.$$eval('#step-view .why code', (c) => c.map((x) => x.textContent)), [
    '*',
    '+',
    '*',
  ]);
});

test('the interpreter: a routine entered, a conversion step, a decision', async () => {
  await runInPage(page, {
    choice: 'tamburk',
    source: 'begin\nif 0 then begin $c = 3 end else begin $d = 2 * 3 + 4 end endif\nend\n',
  });
  const cases = [
    ['.message', 'entered P3()', 'Why: P3 is entered because if can begin what it reads.'],
    [
      '.message',
      'the condition is 0: the else block runs',
      'Why: the condition is 0, so the else block runs and the then block is read over.',
    ],
    [
      '.message',
      'conversion takes +: the operators that bind at least as tightly move first',
      'Why: + binds no tighter than * on top of the siding, so * moves to the result first and + waits on top.',
    ],
  ];
  for (const [selector, text, sentence] of cases) {
    await findStep(selector, text);
    assert.equal(await why(), sentence, text);
  }
});

// The token events of the native steps program on the same program: the states the page must
// mark, told by the C++ itself.
function nativeTokens({ choice, source }) {
  const dir = mkdtempSync(join(tmpdir(), 'playground-steps-'));
  try {
    const velt = choice.startsWith('velt');
    writeFileSync(join(dir, velt ? 'program.velt' : 'komando1'), source);
    const args = velt ? ['velt', 'program.velt'] : [choice];
    const r = spawnSync(STEPS, args, { cwd: dir, encoding: 'latin1', input: '' });
    return r.stdout
      .split('\n')
      .filter(Boolean)
      .map((l) => JSON.parse(l))
      .filter((e) => e.event === 'token' && e.text !== '');
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

const marked = () =>
  page.$eval('#step-view svg.automaton', (s) => ({
    edge: [...s.querySelectorAll('.edge.taken')].map((e) => [
      e.parentNode.dataset.from,
      e.parentNode.dataset.to,
    ]),
    state: [...s.querySelectorAll('.state.current')].map((c) => c.parentNode.dataset.state),
  }));

// Steps through every byte of the current token in the diagram: the transition marked is the
// one from the state before the byte to the state the events give after it.
async function walkToken(token, start) {
  const where = `${token.kind} ${token.text}`;
  for (let i = 0; i < token.states.length; i++) {
    assert.deepEqual(
      await marked(),
      { edge: [[i ? token.states[i - 1] : start, token.states[i]]], state: [token.states[i]] },
      `${where}, byte ${i + 1}`,
    );
    await page.click('[data-byte-step="next"]');
  }
  assert.deepEqual((await marked()).edge, [], `${where}: past its end`);
  assert.match(
    await page.textContent('#step-view .byte-where'),
    new RegExp(`stands in ${token.states.at(-1)}: .* ends as ${token.kind}\\.$`),
    where,
  );
}

test("the automaton's diagram through a token of each kind, as the events tell its states", async () => {
  const runs = [
    {
      choice: 'velt --debug',
      source: '{ $a$ := -1.5 + "s" * f(2, 3); }\n',
      start: 'qS',
      kinds: [
        'blok',
        'promenna',
        'prirad',
        'cislo',
        'operator',
        'retezec',
        'klic_slovo',
        'carka',
        'ukonznak',
      ],
    },
    {
      choice: 'tamburk',
      // An assignment's "=" is never current at a step; a lone "=" in a condition is, at
      // the syntax error it makes.
      source: 'begin\n$a = "s" . 1.5 * 2;\nwrite($a);\nif 1 = 2 then begin end endif\nend\n',
      start: 'Mezi',
      kinds: [
        'slovo',
        'promenna',
        'prirazeni',
        'retezec',
        'tecka',
        'cislo',
        'operator',
        'strednik',
      ],
    },
  ];
  for (const run of runs) {
    await runInPage(page, run);
    const tokens = nativeTokens(run);
    const seen = new Set();
    const max = Number(await page.$eval('#step-slider', (s) => s.max));
    for (let i = 0; i <= max; i++) {
      await goToStep(i);
      const head = await page.$eval('#step-view .lexer h3', (h) => h.textContent).catch(() => '');
      const token = tokens.find((t) => head === `Lexer: the automaton through ${t.kind} ${t.text}`);
      if (!token || seen.has(token.kind)) continue;
      seen.add(token.kind);
      await walkToken(token, run.start);
    }
    assert.deepEqual([...seen].sort(), [...run.kinds].sort(), run.choice);
  }
});

test('the grammar beside the steps marks the production being read and the path to it', async () => {
  await runInPage(page, { choice: 'velt', source: '{ $a$ := 1 + 2 * 3; }\n' });
  const grammar = () =>
    page.$eval('#step-view .grammar', (g) => ({
      reading: [...g.querySelectorAll('li.reading')].map((l) => l.textContent),
      onPath: [...g.querySelectorAll('li.on-path')].map((l) => l.dataset.routine),
      path: g.querySelector('.grammar-path').textContent,
      count: g.querySelectorAll('li').length,
    }));
  await goToStep(2); // * parked: the product's tail read it
  const g = await grammar();
  assert.deepEqual(g.reading, ['AV1_ -> ("*" | "/" | "%") AV2 AV1_ | e']);
  assert.equal(
    g.path,
    'Path: VELT › BLOK › PRIKAZ › PRIRAZENI › LOGVYRAZ › LV1 › LV2 › AVYRAZ › AVYRAZ_ › AV1 › AV1_',
  );
  assert.deepEqual(g.onPath.sort(), [
    'AV1',
    'AVYRAZ',
    'AVYRAZ_',
    'BLOK',
    'LOGVYRAZ',
    'LV1',
    'LV2',
    'PRIKAZ',
    'PRIRAZENI',
    'VELT',
  ]);
  // Every routine of the grammar has its production listed.
  assert.equal(g.count, 29);
  await goToStep(1); // + parked: the sum's tail read it
  assert.deepEqual((await grammar()).reading, ['AVYRAZ_ -> ("+" | "-") AV1 AVYRAZ_ | e']);
});

test('where a lexical error leaves the automaton: the state it stood in and the byte', async () => {
  for (const [run, edge, rows] of [
    [
      { choice: 'velt', source: '{ $a$ := 1 &x }\n' },
      ['qO1', '(error)'],
      ['&', 'qO1', 'x', 'error'],
    ],
    [
      { choice: 'tamburk', source: 'begin $x = 1 . [ 2 end\n' },
      ['Mezi', '(error)'],
      ['[', 'error'],
    ],
  ]) {
    await runInPage(page, run);
    await findStep('.lexer h3', 'Lexer: where the error left the automaton');
    assert.deepEqual((await marked()).edge, [edge], run.choice);
    assert.deepEqual((await marked()).state, [edge[0]], run.choice);
    assert.deepEqual(
      await page.$$eval('#step-view table.lexer-states td', (t) => t.map((d) => d.textContent)),
      rows,
      run.choice,
    );
  }
});
