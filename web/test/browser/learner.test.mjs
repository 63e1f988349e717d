// Getting around a run and reading it without Czech: Ctrl+Enter, a link that shows its output,
// the steps of a stopped run, a click on a line, how the run ended, the glossary, the wagons'
// legend, and the notes where velt's conversion is not the textbook one.
//   node --test test/browser/   (after scripts/web-build)
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser, openPage, runInPage, native, longPelvoProgram } from './browser.mjs';
import { encodeState } from '../../src/link.js';
import { VELT_ROUTINES, INTERP_ROUTINES, TOKEN_KINDS } from '../../src/glossary.js';

const browser = await openBrowser();
const page = await openPage(browser);
after(() => browser.close());

const output = (p) => p.evaluate(() => document.getElementById('output').textContent);
const runs = (p) => p.evaluate(() => window.playground.runs);
const texts = (sel) => page.$$eval(sel, (els) => els.map((e) => e.textContent));

async function stepUntil(predicate, what, arg) {
  await page.click('#step-first');
  for (let i = 0; i < 300; i++) {
    if (await page.evaluate(predicate, arg)) return;
    await page.click('#step-next');
  }
  assert.fail(`no step where ${what}`);
}

test('Ctrl+Enter runs from the editor without adding a line; Cmd+Enter from the input box', async () => {
  const run = {
    choice: 'tamburk',
    source: 'begin\n  read($a);\n  write($a)\nend\n',
    stdin: 'hi\n',
  };
  await runInPage(page, run);
  await page.evaluate(() => {
    document.getElementById('output').textContent = '';
  });
  for (const [where, keys] of [
    ['.cm-content', 'Control+Enter'],
    ['#stdin', 'Meta+Enter'],
  ]) {
    const n = await runs(page);
    await page.click(where);
    await page.keyboard.press(keys);
    await page.waitForFunction((k) => window.playground.runs > k, n);
    assert.equal(await output(page), native(run).bytes.toString(), `${keys} in ${where}`);
    assert.equal(await page.evaluate(() => window.playground.editor.text), run.source);
    assert.equal(await page.inputValue('#stdin'), run.stdin);
  }
});

test('a shared link opens with its output and its steps already shown', async () => {
  const run = { choice: 'velt', source: '{\n  $a$ := 1 + 2 * 3;\n}\n', stdin: '' };
  const linked = await openPage(browser, `#${encodeState(run)}`);
  assert.equal(await output(linked), native(run).bytes.toString());
  assert.match(await linked.textContent('#status'), /^exit status 0: program accepted/);
  assert.equal(await linked.textContent('#step-label'), 'step 1 of 4');
  await linked.close();
});

test('after Stop, the steps of what was printed are offered and shown', async () => {
  const source = longPelvoProgram();
  await page.selectOption('#choice', 'pelvo');
  await page.evaluate((t) => {
    window.playground.editor.text = t;
  }, source);
  const n = await runs(page);
  // Stop pressed once the first output has arrived, while the run is under way.
  await page.evaluate(
    () =>
      new Promise((resolve) => {
        const out = document.getElementById('output');
        document.getElementById('run').click();
        const poll = () => {
          if (!out.textContent) return setTimeout(poll, 2);
          document.getElementById('stop').click();
          resolve();
        };
        poll();
      }),
  );
  await page.waitForFunction((k) => window.playground.runs > k, n);
  assert.equal(await page.textContent('#status'), 'stopped');
  assert.equal(await page.isVisible('#steps'), false);
  await page.click('#step-stopped');
  // The steps come from the program run once more, up to what was printed.
  await page.waitForSelector('#steps:not([hidden])');
  assert.equal(await page.isVisible('#stopped-offer'), false);
  assert.match(
    await page.textContent('#steps-note'),
    /stopped: these are the steps of what it printed/,
  );
  const [, count] = /^step 1 of (\d+)$/.exec(await page.textContent('#step-label'));
  assert.ok(Number(count) > 100, `${count} steps`);
  // The steps are those of the beginning of the native output.
  assert.equal(await page.textContent('#step-view .message'), 'entered S()');
  // The first step printed the output's first line, marked in the Output pane.
  assert.equal(
    await page.evaluate(() => [...CSS.highlights.get('step-output')][0].toString()),
    'Jsem v S()\n',
  );
  await page.click('#step-last');
  assert.match(await page.textContent('.run-end'), /stopped with Stop/);
});

test('a click on a program line goes to the first step of that line', async () => {
  const source = '{\n  $a$ := 1 + 2;\n  $b$ := 3 * 4;\n  read($c$);\n}\n';
  await runInPage(page, { choice: 'velt', source });
  const line = (n) => page.locator('.cm-line').nth(n - 1);
  for (const [n, label, token] of [
    [3, 'step 3 of 5', '3'],
    [2, 'step 1 of 5', '1'],
  ]) {
    await line(n).click();
    assert.equal(await page.textContent('#step-label'), label, `line ${n}`);
    assert.equal(await page.textContent('#step-view .token code'), token, `line ${n}`);
    assert.equal(await page.textContent('.cm-step-line'), await line(n).textContent());
  }
  // A line no step came from leaves the step where it is, and says so.
  await line(4).click();
  assert.equal(await page.textContent('#step-label'), 'step 1 of 5');
  assert.equal(await page.textContent('#step-announce'), 'No step comes from line 4.');
});

test('the last step says what ended the run', async () => {
  const cases = [
    [
      { choice: 'velt', source: '{ $a$ := 1; }' },
      /^How the run ended: exit status 0, program accepted\.$/,
    ],
    [
      { choice: 'velt --debug', source: '{\n  $a$ := 1\n}' },
      /^How the run ended: exit status 3, syntax error\.$/,
    ],
    [
      { choice: 'pelvo', source: 'begin\n  $a = 1\nend\n' },
      /exit status 1, .*: the interpreter ends when it reaches the end of its program file/,
    ],
    [
      { choice: 'pelvo', source: 'x y' },
      /after the error: syntax error: on line 0 \(counted from 0\) near 'x', expected '\{'\./,
    ],
  ];
  for (const [run, ending] of cases) {
    await runInPage(page, run);
    await page.click('#step-last');
    assert.match(await page.textContent('#step-view .run-end'), ending, run.source);
    assert.ok(!(await page.textContent('#step-view')).includes('none yet'), run.source);
    // Only the last step tells it, and no step shows a value that is missing.
    await page.click('#step-first');
    assert.doesNotMatch(await page.textContent('#step-view'), /\bnull\b|undefined/, run.source);
    if ((await page.textContent('#step-label')) !== 'step 1 of 1') {
      assert.equal(await page.$('#step-view .run-end'), null, run.source);
    }
  }
});

test('Czech routine names, token kinds and messages are glossed in English where they appear', async () => {
  await runInPage(page, { choice: 'velt --debug', source: '{\n  $a$ := 1 + 2;\n  $b$ := 3\n}\n' });
  await stepUntil(
    () =>
      [...document.querySelectorAll('#step-view ol.routines li')].some(
        (li) => li.textContent === 'AV2_',
      ),
    'AV2_ was entered',
  );
  const glossed = await page.$$eval('#step-view ol.routines li', (els) =>
    els.map((e) => [e.textContent, e.title]),
  );
  for (const [name, title] of glossed) assert.equal(title, VELT_ROUTINES[name], name);
  const words = await page.$$eval('#step-view dl.words dt, #step-view dl.words dd', (els) =>
    els.map((e) => e.textContent),
  );
  for (const [name] of glossed) {
    assert.equal(words[words.indexOf(name) + 1], VELT_ROUTINES[name], `${name} in the word list`);
  }
  const kind = await page.$eval('#step-view .token-lines li.current', (e) => [
    e.textContent,
    e.title,
  ]);
  assert.equal(kind[1], TOKEN_KINDS[/^\[(\w+)\]/.exec(kind[0])[1]]);
  // The error message, under the editor and at the step that printed it.
  const english = "In English: syntax error on line 4 near '}', expected '^'.";
  assert.match(await page.textContent('#error'), /^line 4: SYNTAX ERROR na radku 4 pobliz/);
  assert.equal(await page.textContent('#error .in-english'), english);
  await page.click('#step-last');
  assert.equal(await page.textContent('#step-view .step-message .in-english'), english);

  // pelvo's routines have the interpreter's meanings, not velt's (both have a P1).
  await runInPage(page, { choice: 'pelvo', source: 'begin\n  $x = 1\nend\n' });
  await stepUntil(
    () => document.querySelector('#step-view .message').textContent.startsWith('entered P1()'),
    'P1 was entered',
  );
  const defs = await texts('#step-view dl.words dt, #step-view dl.words dd');
  assert.equal(defs[defs.indexOf('P1') + 1], INTERP_ROUTINES.P1);
  assert.equal(INTERP_ROUTINES.P1, 'assignment');
});

test('the wagons are told apart by their borders as well as their colours, with a legend', async () => {
  await runInPage(page, { choice: 'velt', source: '{\n  $a$ := 1 * 2 + 3 ^ 4;\n}\n' });
  const looks = {};
  for (let i = 0; i < 6; i++) {
    const marked = await page.$$eval('#step-view .wagons .wagon', (els) =>
      els.map((e) => {
        const style = getComputedStyle(e);
        return [e.className, style.borderTopStyle, style.borderTopWidth, e.title];
      }),
    );
    for (const [cls, border, width, title] of marked) looks[cls] = { border, width, title };
    await page.click('#step-next');
  }
  assert.deepEqual(Object.fromEntries(Object.entries(looks).map(([k, v]) => [k, v.border])), {
    'wagon attached': 'solid',
    'wagon parked': 'dashed',
    'wagon moved': 'double',
    wagon: 'solid',
  });
  assert.match(looks['wagon parked'].title, /parked on the siding in this step/);
  // Solid like a waiting wagon, but thicker.
  assert.notEqual(looks['wagon attached'].width, looks.wagon.width);
  assert.deepEqual(await texts('#step-view ul.legend li'), [
    'x waiting',
    'x parked on the siding in this step',
    'x left the siding for the result track in this step',
    'x attached to the result track in this step',
  ]);
});

test('where velt differs from the textbook conversion, the step says so', async () => {
  const source = '{\n  $x$ := 2 * (3 + 4) - 5;\n  $y$ := 1 - 2;\n}\n';
  await runInPage(page, { choice: 'velt --debug', source });
  const notesAt = async (attachedOrParked) => {
    await stepUntil(
      (w) => {
        const m = document.querySelector('#step-view .moved-note');
        return m && m.textContent.endsWith(w);
      },
      attachedOrParked,
      attachedOrParked,
    );
    return texts('#step-view .textbook-note');
  };
  const wagonsNow = () => texts('#step-view [data-track="result"] .wagon');
  // "(" took no step; 3 begins the expression inside the parentheses.
  const atThree = await notesAt('3 attached to the result track');
  assert.ok(
    atThree.some((n) => /The "\(" after the operator took no step/.test(n)),
    atThree.join('|'),
  );
  // 4 and the ")" took no step; "+" leaves the siding for "-".
  const atMinus = await notesAt('+ left the siding for the result track; - parked on the siding');
  assert.ok(
    atMinus.some((n) => n.includes('4 took no step')),
    atMinus.join('|'),
  );
  assert.deepEqual(await wagonsNow(), ['2', '3', '*', '+']);
  // The next statement starts on the same tracks; 5 never took a step.
  const atOne = await notesAt('1 attached to the result track');
  assert.ok(
    atOne.some((n) => n.includes('the tracks still hold what came before it')),
    atOne.join('|'),
  );
  assert.ok(
    atOne.some((n) => n.includes('5 took no step')),
    atOne.join('|'),
  );
  await page.click('#step-last');
  assert.deepEqual(await wagonsNow(), ['2', '3', '*', '+', '1', '-']);
  assert.match((await texts('#step-view .textbook-note')).join(' '), /not the postfix form/);

  // Without --debug the skipped tokens are unknown, and the page says where to see them.
  await runInPage(page, { choice: 'velt', source });
  await page.click('#step-first');
  await page.click('#step-next');
  assert.match((await texts('#step-view .textbook-note')).join(' '), /Run velt --debug/);
});
