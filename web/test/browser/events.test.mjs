// The steps read from the programs' events: what the page showed wrong while it read the
// printed text back, each shown sound now. A string with a line break or blanks is one wagon;
// each step marks its token's exact range and the output it printed; the interpreter's statements
// are found on their own lines, its state belongs to the current statement; tamburk has steps;
// the recursive descent is a tree whose nodes mark what they cover.
//   node --test test/browser/   (after scripts/web-build)
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { openBrowser, openPage, runInPage, native } from './browser.mjs';

const examples = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..', 'examples');
const example = (name) => readFileSync(join(examples, name), 'utf8');

const browser = await openBrowser();
const page = await openPage(browser);
after(() => browser.close());

// What the page shows at the current step.
function view() {
  const text = (sel) => document.querySelector(sel)?.textContent ?? null;
  const all = (sel) => [...document.querySelectorAll(sel)].map((e) => e.textContent);
  const mark = CSS.highlights.get('step-output');
  return {
    label: text('#step-label'),
    message: text('#step-view .message'),
    // A token across a line break is marked on each of its lines.
    token: all('.cm-step-token').join('\n') || null,
    line: text('.cm-step-line'),
    printed: mark ? [...mark][0].toString() : '',
    siding: all('#step-view [data-track="siding"] .wagon'),
    result: all('#step-view [data-track="result"] .wagon'),
    recorded: all('#step-view [data-track="recorded"] .wagon'),
    stack: all('#step-view [data-track="stack"] .wagon'),
    moved: text('#step-view .moved-note'),
    path: all('#step-view .descent .on-path > .node'),
    current: text('#step-view .descent .leaf.current'),
    store: all('#step-view table.store tr td:first-child'),
    lexer: all('#step-view table.lexer-states td'),
  };
}

// The view at every step, first to last, taken in the page in one go.
function everyStep() {
  return page.evaluate((viewSource) => {
    const look = new Function(`return (${viewSource})()`);
    const views = [];
    document.getElementById('step-first').click();
    const max = Number(document.getElementById('step-slider').max);
    for (let i = 0; i <= max; i++) {
      if (i) document.getElementById('step-next').click();
      views.push(look());
    }
    return views;
  }, view.toString());
}

test('a string with a line break is one wagon, and the tracks change with the steps', async () => {
  const source = '{\n  write("two\nlines");\n  $x$ := 1 + 2;\n  $y$ := 3 * 4;\n}';
  for (const choice of ['velt', 'velt --debug']) {
    const run = await runInPage(page, { choice, source });
    assert.equal(run.status, 0, choice);
    const steps = await everyStep();
    const yard = steps.filter((s) => s.moved !== null);
    assert.deepEqual(
      yard.map((s) => [s.token, s.siding, s.result]),
      [
        ['"two\nlines"', [], ['two\nlines']],
        ['1', [], ['two\nlines', '1']],
        ['+', ['+'], ['two\nlines', '1']],
        ['3', ['+'], ['two\nlines', '1', '3']],
        ['*', ['*', '+'], ['two\nlines', '1', '3']],
      ],
      choice,
    );
    // Each step printed its piece of the output, in order, and nothing else.
    const expected = native({ choice, source }).bytes.toString();
    assert.equal(steps.map((s) => s.printed).join(''), expected, choice);
    assert.equal(steps.at(-1).label, `step ${steps.length} of ${steps.length}`);
  }
});

test('a string with blanks is one wagon: "n! =" in the factorial example', async () => {
  await runInPage(page, { choice: 'velt', source: example('factorial.velt'), stdin: '' });
  const steps = await everyStep();
  const at = steps.find((s) => s.result.includes('n! ='));
  assert.ok(at, 'a step attaches "n! ="');
  assert.equal(at.moved, 'n! = attached to the result track');
  assert.equal(at.token, '"n! ="');
  assert.equal(at.line, '  write("n! =");');
  assert.ok(!steps.some((s) => s.result.includes('n!') || s.result.includes('=')));
});

test('each step marks its own token on its own line, comments and repeated statements alike', async () => {
  const cases = [
    {
      choice: 'velt',
      source: '{\n [> 7 is a number in a comment\n $x$ := 7;\n [[ 8 + 9 ]]\n $y$ := 8 + 9;\n}',
      // The steps of the tokens 7, 8 and +.
      pick: (s) => s.moved !== null,
      want: [
        ['7', ' $x$ := 7;'],
        ['8', ' $y$ := 8 + 9;'],
        ['+', ' $y$ := 8 + 9;'],
      ],
    },
    {
      choice: 'pelvo',
      source:
        'begin\n  read($a);\n  read($b);\n  read($c);\n  $a = 1 + 2;\n  write($a);\n  write($b)\nend\n',
      stdin: '1 2 3',
      pick: (s) => /^statement: (read|write)/.test(s.message),
      want: [
        ['read', '  read($a);'],
        ['read', '  read($b);'],
        ['read', '  read($c);'],
        ['write', '  write($a);'],
        ['write', '  write($b)'],
      ],
    },
    {
      choice: 'pelvo',
      source: example('interp/komando1'),
      stdin: '3 5',
      pick: (s) => /^statement: read/.test(s.message),
      want: [
        ['read', '  read($a);'],
        ['read', '  read($b);'],
      ],
    },
  ];
  for (const { choice, source, stdin, pick, want } of cases) {
    await runInPage(page, { choice, source, stdin });
    const steps = (await everyStep()).filter(pick);
    assert.deepEqual(
      steps.map((s) => [s.token, s.line]),
      want,
      `${choice}: ${source}`,
    );
  }
});

test('an error marks the token it names, on its own line', async () => {
  for (const [choice, source, line, token] of [
    ['tamburk', 'begin\n  $a = 1\nend\nextra\n', 'extra', 'extra'],
    ['pelvo', 'begin\n  $a = 1\nend\nextra\n', 'extra', 'extra'],
    ['velt', '{\n  read($x$);\n  $a$ = 1;\n}\n', '  $a$ = 1;', '='],
  ]) {
    await runInPage(page, { choice, source });
    assert.equal(await page.textContent('.cm-error-line'), line, `${choice}: ${source}`);
    assert.equal(await page.textContent('.cm-error-token'), token, `${choice}: ${source}`);
  }
  assert.match(await page.textContent('#error'), /^line 3: SYNTAX ERROR na radku 3/);
});

test("pelvo's state is the current statement's: recorded tokens, conversion, stack, store", async () => {
  await runInPage(page, { choice: 'pelvo', source: example('interp/komando1'), stdin: '3 5' });
  const steps = await everyStep();
  // The condition $a > $b while it is converted: nothing of the assignment before it.
  const converting = steps.filter((s) => s.message.startsWith('conversion takes'));
  const condition = converting.find((s) => s.recorded.includes('>'));
  // The lexer records "then" too; the conversion stops before it.
  assert.deepEqual(condition.recorded, ['$a', '>', '$b', 'then']);
  assert.deepEqual(condition.stack, []);
  assert.ok(!condition.result.includes('+'), 'no operator of $a + $b in the conversion');
  const sum = steps.find((s) => s.message === 'evaluation done');
  assert.deepEqual([sum.recorded, sum.stack], [['$a', '+', '$b', ';'], ['8.000000']]);
  // The store newest first, at every step that shows one, the last one included.
  assert.deepEqual(steps.at(-1).store, ['$twice', '$max', '$sum', '$b', '$a']);
  const listed = steps.filter((s) => s.message === 'store listed');
  for (const s of listed) assert.equal(s.store.at(-1), '$a', s.label);
});

test('tamburk steps through its run, the output of each step marked', async () => {
  const source = example('interp/komando1');
  await runInPage(page, { choice: 'tamburk', source, stdin: '3 5' });
  assert.equal(await page.isVisible('#steps'), true);
  const steps = await everyStep();
  assert.ok(steps.length > 50, `${steps.length} steps`);
  assert.equal(
    steps.map((s) => s.printed).join(''),
    native({ choice: 'tamburk', source, stdin: '3 5' }).bytes.toString(),
  );
  const write = steps.find((s) => s.message.startsWith('statement: write'));
  assert.deepEqual([write.token, write.line], ['write', '  write($twice)']);
  assert.deepEqual(write.path.slice(0, 3), ['S', 'B', 'C']);
  assert.ok(steps.some((s) => s.message === 'write shows 10.000000'));
});

test('the recursive descent grows as a tree; a routine marks the part of the program it read', async () => {
  const source = '{\n  $a$ := 1 + 2;\n  $b$ := 3;\n}\n';
  await runInPage(page, { choice: 'velt', source });
  const steps = await everyStep();
  const two = steps.find((s) => s.token === '+');
  assert.deepEqual(two.path.slice(0, 4), ['VELT', 'BLOK', 'PRIKAZ', 'PRIRAZENI']);
  assert.equal(two.current, '+');
  // Step to the "3": the first statement's routines are closed, the second's open.
  const at = steps.findIndex((s) => s.token === '3');
  await page.$eval(
    '#step-slider',
    (s, v) => {
      s.value = String(v);
      s.dispatchEvent(new Event('input'));
    },
    at,
  );
  const closed = await page.$$eval('#step-view .descent li.closed > .node', (e) =>
    e.map((x) => x.textContent),
  );
  assert.ok(closed.includes('PRIKAZ'), 'the first statement, folded');
  await page.click('#step-view .descent li.closed > .node:text-is("PRIKAZ")');
  assert.equal(await page.textContent('.cm-node-range'), '$a$ := 1 + 2;');
  // A click on a token in the editor goes to its first step.
  const plus = await page.evaluate(() => {
    const v = window.playground.editor.view;
    const c = v.coordsAtPos(v.state.doc.toString().indexOf('+'));
    return { x: c.left + 1, y: (c.top + c.bottom) / 2 };
  });
  await page.mouse.click(plus.x, plus.y);
  assert.equal(await page.textContent('.cm-step-token'), '+');
  assert.equal(
    await page.textContent('#step-label'),
    `step ${steps.indexOf(two) + 1} of ${steps.length}`,
  );
});

test("the lexer's automaton through the current token: each byte and the state after it", async () => {
  await runInPage(page, { choice: 'velt --debug', source: '{\n  $xy$ := "a b";\n}' });
  const steps = await everyStep();
  const lexer = (token) => steps.find((s) => s.token === token).lexer;
  assert.deepEqual(lexer('$xy$'), ['$', 'qV1', 'x', 'qV2', 'y', 'qV2', '$', 'qF']);
  assert.deepEqual(lexer('"a b"'), ['"', 'qS1', 'a', 'qS1', '␠', 'qS1', 'b', 'qS1', '"', 'qF']);
  await runInPage(page, { choice: 'tamburk', source: 'begin\n  $ab = 1\nend\n' });
  const interp = await everyStep();
  assert.deepEqual(interp.find((s) => s.token === '$ab').lexer, [
    '$',
    'Dolar',
    'a',
    'Promenna',
    'b',
    'Promenna',
  ]);
});

test('stepping by token and by shunting-yard step or statement', async () => {
  // The token marked after each press of a button, from the first step on.
  const walk = async (button, presses) => {
    await page.click('#step-first');
    const marked = [];
    for (let i = 0; i < presses; i++) {
      await page.click(button);
      marked.push((await page.evaluate(view)).token);
    }
    return marked;
  };
  await runInPage(page, { choice: 'velt --debug', source: '{\n  $a$ := 1 + 2;\n  $b$ := 3;\n}' });
  const tokens = ['$a$', ':=', '1', '+', '2', ';', '$b$', ':=', '3', ';', '}'];
  assert.deepEqual(await walk('#token-next', tokens.length), tokens);
  assert.equal(await page.getAttribute('#part-next', 'aria-label'), 'next yard step');
  assert.deepEqual(await walk('#part-next', 3), ['1', '+', '3']);
  // Back by token from the last step: each token once, in reverse.
  await page.click('#step-last');
  const back = [];
  for (let i = 0; i < 4; i++) {
    await page.click('#token-prev');
    back.push((await page.evaluate(view)).token);
  }
  assert.deepEqual(back, ['}', ';', '3', ':=']);

  await runInPage(page, { choice: 'pelvo', source: example('interp/komando1'), stdin: '3 5' });
  assert.equal(await page.getAttribute('#part-next', 'aria-label'), 'next statement');
  assert.deepEqual(await walk('#part-next', 5), ['read', 'read', '$sum', 'if', '$max']);
});

test('a long block nests its rounds deeply: the tree shows the innermost routines open', async () => {
  let source = '{\n';
  for (let i = 0; i < 3000; i++) source += `  $v${i % 50}$ := ${i} + 1;\n`;
  source += '}\n';
  await runInPage(page, { choice: 'velt --debug', source });
  await page.click('#step-last');
  await page.click('#step-view');
  for (let i = 0; i < 40; i++) await page.keyboard.press('ArrowLeft');
  const note = await page.textContent('#step-view .descent .earlier');
  const [, deeper] = /^… inside (\d+) more routines open$/.exec(note);
  // The steps go on to the output cap, hundreds of rounds deep.
  assert.ok(Number(deeper) > 500, note);
  assert.match(
    await page.textContent('#steps-note'),
    /^The run was stopped at the output cap: these are the steps of the 20 MB it printed\.$/,
  );
  assert.equal((await page.evaluate(view)).path.length, 14);
});

test('UTF-8 in the program: tokens and printed pieces are marked on the right characters', async () => {
  const source = '{\n  write("čau světe");\n  $x$ := 1 + 2;\n}';
  for (const choice of ['velt', 'velt --debug']) {
    await runInPage(page, { choice, source });
    const steps = await everyStep();
    assert.equal(
      steps.map((s) => s.printed).join(''),
      native({ choice, source }).bytes.toString(),
      choice,
    );
    const yard = steps.filter((s) => s.moved !== null);
    assert.deepEqual(
      yard.map((s) => s.token),
      ['"čau světe"', '1', '+'],
      choice,
    );
    assert.deepEqual(yard[0].result, ['čau světe']);
  }
});
