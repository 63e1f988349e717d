// The playground in a real browser (the system's headless Chromium), driven as a user would:
// every run's output and status are compared byte for byte with the native programs'.
//   node --test test/browser/   (after scripts/web-build; NATIVE_DIR defaults to build/release)
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync, existsSync } from 'node:fs';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { openBrowser, openPage, runInPage, native, longPelvoProgram } from './browser.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..');

async function assertSameAsNative(page, run, label) {
  const got = await runInPage(page, run);
  const want = native(run);
  assert.equal(got.status, want.status, `${label}: status`);
  assert.ok(Buffer.from(got.base64, 'base64').equals(want.bytes), `${label}: output differs`);
  assert.match(got.statusText, new RegExp(`^exit status ${want.status}: `), label);
  return got;
}

const browser = await openBrowser();
const page = await openPage(browser);
after(() => browser.close());

test('every example gives the native output and status', async () => {
  const examples = await page.evaluate(() => fetch('examples.json').then((r) => r.json()));
  assert.ok(examples.length >= 4);
  for (let i = 0; i < examples.length; i++) {
    // Picked from the list, as a user would.
    await page.selectOption('#example', String(i));
    const shown = await page.evaluate(() => ({
      source: window.playground.editor.text,
      choice: document.getElementById('choice').value,
      stdin: document.getElementById('stdin').value,
    }));
    assert.equal(shown.source, readFileSync(join(root, examples[i].file), 'utf8'));
    assert.equal(shown.choice, examples[i].choice);
    await assertSameAsNative(page, shown, examples[i].name);
  }
});

// A sample of the golden cases of all three programs: their inputs are text a user can type.
const GOLDEN_SAMPLE = {
  velt: [
    'debug-trace-assignment',
    'shunting-equal-priority-groups-left',
    'syntax-m04-semicolon',
    'lex-e1-crlf-line-end',
    'shunting-rejects-variable-first',
    'report-variables-newest-first',
    'shebang-line-is-skipped-and-counted',
    'string-value-without-quotes',
    'function-definition-and-calls',
  ],
  tamburk: [
    'arithmetic-results',
    'read-words-and-end-of-input',
    'lexer-error-then-parser-goes-on',
    'if-branches-and-truth-values',
    'division-by-zero-texts',
    'first-token-not-begin',
    'store-order-overwrite-and-case',
    'procedures-return-and-calls',
  ],
  pelvo: [
    'assignment-trace',
    'conditional-trace',
    'read-write-trace',
    'conversion-trace',
    'lexical-error-trace',
    'procedure-trace',
  ],
};

test('a sample of golden cases of all three programs gives the native output and status', async () => {
  for (const [program, cases] of Object.entries(GOLDEN_SAMPLE)) {
    for (const name of cases) {
      const dir = join(root, 'tests', 'golden', program, name);
      const files = readdirSync(dir);
      const sourceFile = files.find((f) => f.endsWith('.velt') || f === 'komando1');
      const args = existsSync(join(dir, 'args')) ? readFileSync(join(dir, 'args'), 'utf8') : '';
      const choice = program === 'velt' && args.startsWith('--debug') ? 'velt --debug' : program;
      const source = readFileSync(join(dir, sourceFile), 'utf8');
      const stdin = existsSync(join(dir, 'stdin')) ? readFileSync(join(dir, 'stdin'), 'utf8') : '';
      const got = await assertSameAsNative(page, { choice, source, stdin }, `${program}/${name}`);
      // And the native output is the golden one.
      const expected = readFileSync(join(dir, 'expected_stdout'));
      assert.ok(Buffer.from(got.base64, 'base64').equals(expected), `${program}/${name}: golden`);
    }
  }
});

const wagons = (track) =>
  page.$$eval(`#step-view [data-track="${track}"] .wagon`, (els) => els.map((e) => e.textContent));

test('stepping to a velt step shows the wagons of each track', async () => {
  const source = '{\n  $a$ := 1 + 2 * 3 - 4;\n  $b$ := (5 ^ 6);\n}\n';
  await assertSameAsNative(page, { choice: 'velt', source }, 'tracks');
  const lines = native({ choice: 'velt', source }).bytes.toString().split('\n');
  const track = (line) => (line === '' ? [] : line.slice(0, -1).split(' '));
  // Steps by the arrow keys, then by the slider; each time the page shows the native lines.
  await page.click('#step-view');
  for (let step = 1; step <= 4; step++) {
    if (step > 1) await page.keyboard.press('ArrowRight');
    assert.equal(await page.textContent('#step-label'), `step ${step} of 8`);
    assert.deepEqual(
      await wagons('siding'),
      track(lines[2 * step - 2]),
      `siding after step ${step}`,
    );
    assert.deepEqual(
      await wagons('result'),
      track(lines[2 * step - 1]),
      `result after step ${step}`,
    );
  }
  // After "-" arrived: "*" and "+" left the siding.
  assert.deepEqual(await wagons('siding'), ['-']);
  assert.deepEqual(await wagons('result'), ['1', '*', '+']);
  assert.deepEqual(
    await page.$$eval('#step-view .wagon.moved', (e) => e.map((x) => x.textContent)),
    ['*', '+'],
  );
  await page.$eval('#step-slider', (s) => {
    s.value = '5';
    s.dispatchEvent(new Event('input'));
  });
  assert.deepEqual(await wagons('siding'), ['(', '-']);
  assert.deepEqual(await wagons('result'), ['1', '*', '+', '5']);
  // The program line of the step is highlighted.
  assert.equal(await page.textContent('.cm-step-line'), '  $b$ := (5 ^ 6);');
  await page.click('#step-last');
  assert.deepEqual(
    await page.$$eval('#step-view table.variables td', (e) => e.map((x) => x.textContent)),
    ['0', 'b', '(', '0', 'a', '1'],
  );
});

test('velt --debug steps show the token lines and the routines entered', async () => {
  await assertSameAsNative(
    page,
    { choice: 'velt --debug', source: '{\n  $a$ := 1;\n}\n' },
    'debug',
  );
  await page.click('#step-view');
  for (let i = 0; i < 20 && !(await page.$('#step-view [data-track="result"] .wagon')); i++) {
    await page.keyboard.press('ArrowRight');
  }
  assert.deepEqual(await wagons('result'), ['1']);
  assert.equal(await page.textContent('#step-view .token-lines li.current'), '[cislo] 1');
  assert.deepEqual(
    await page.$$eval('#step-view ol.routines li', (e) => e.map((x) => x.textContent)),
    ['LOGVYRAZ'],
  );
  assert.equal(await page.textContent('.cm-step-line'), '  $a$ := 1;');
});

test('pelvo steps show the postfix form, the evaluation stack and the store', async () => {
  await assertSameAsNative(
    page,
    { choice: 'pelvo', source: 'begin\n  $x = 2 * (3 + 4)\nend\n' },
    'pelvo',
  );
  await page.click('#step-last');
  // Step back to the end of the conversion and of the evaluation.
  const seek = async (kind) => {
    for (let i = 0; i < 400; i++) {
      const msg = await page.textContent('#step-view .message');
      if (msg === kind) return;
      await page.click('#step-prev');
    }
    assert.fail(`no step "${kind}"`);
  };
  await seek('evaluation done');
  assert.deepEqual(await wagons('stack'), ['14.000000']);
  await seek('postfix form complete');
  assert.deepEqual(await wagons('result'), ['2', '3', '4', '+', '*']);
  await page.click('#step-last');
  assert.deepEqual(
    await page.$$eval('#step-view table.store td', (e) => e.map((x) => x.textContent)),
    ['$x', '14.000000', '1'],
  );
});

test('an error marks its line in the editor, and the column where the message gives one', async () => {
  await assertSameAsNative(
    page,
    { choice: 'velt', source: '{\n  read($x$);\n  $a$ = 1;\n}\n' },
    'syntax',
  );
  assert.equal(await page.textContent('.cm-error-line'), '  $a$ = 1;');
  assert.match(await page.textContent('#error'), /^line 3: SYNTAX ERROR na radku 3/);
  await assertSameAsNative(
    page,
    { choice: 'tamburk', source: 'begin\n  $a = 1;\n  $b = ?\nend\n' },
    'lexical',
  );
  assert.equal(await page.textContent('.cm-error-line'), '  $b = ?');
  assert.equal(await page.textContent('.cm-error-column'), '?');
});

test('a program whose output grows with the square of its length stops at the output cap', async () => {
  let source = '{\n';
  for (let i = 0; i < 2500; i++) source += `  $v${i % 100}$ := ${i} + 1;\n`;
  source += '}\n';
  const got = await runInPage(page, { choice: 'velt', source });
  const bytes = Buffer.from(got.base64, 'base64');
  assert.equal(got.cut, true);
  assert.equal(bytes.length, 20 * 1024 * 1024);
  assert.ok(native({ choice: 'velt', source }).bytes.subarray(0, bytes.length).equals(bytes));
  assert.ok(await page.isVisible('#cut-note'));
  assert.match(await page.textContent('#cut-note'), /Output cut here/);
  assert.match(got.statusText, /output cap/);
  // The page still answers and runs the next program.
  await assertSameAsNative(page, { choice: 'velt', source: '{ read($x$); }' }, 'after the cap');
});

test('stop ends a run at once, and the next run starts afresh', async () => {
  const source = longPelvoProgram();
  await page.selectOption('#choice', 'pelvo');
  await page.evaluate((t) => {
    window.playground.editor.text = t;
  }, source);
  const runs = await page.evaluate(() => window.playground.runs);
  // Stop pressed while the run is under way.
  await page.evaluate(() => {
    document.getElementById('run').click();
    document.getElementById('stop').click();
  });
  await page.waitForFunction((n) => window.playground.runs > n, runs);
  assert.equal(await page.textContent('#status'), 'stopped');
  assert.equal(await page.evaluate(() => window.playground.lastRun.stopped), true);
  await assertSameAsNative(page, { choice: 'tamburk', source: 'begin end' }, 'after stop');
});

test('a link reopens the same program, input and choice; the last program is remembered', async () => {
  const run = {
    choice: 'tamburk',
    source: 'begin\n  read($a);\n  write($a)\nend\n',
    stdin: 'hello world\n',
  };
  await runInPage(page, run);
  await page.click('#link');
  const url = await page.evaluate(() => location.href);
  assert.match(url, /#run=tamburk&program=/);
  const other = await openPage(browser, url.slice(url.indexOf('#')));
  assert.equal(await other.evaluate(() => window.playground.editor.text), run.source);
  assert.equal(await other.inputValue('#choice'), 'tamburk');
  assert.equal(await other.inputValue('#stdin'), run.stdin);
  await assertSameAsNative(other, run, 'from the link');
  await other.close();
  // Without a fragment the page comes back with the last program.
  const again = await openPage(browser);
  assert.equal(await again.evaluate(() => window.playground.editor.text), run.source);
  await again.close();
});

test('time from Run to first output for a 1 MB program (reported, not asserted)', async () => {
  const programs = {
    velt: [
      '{\n',
      (i) =>
        i % 3 === 0
          ? `  read($v${i % 1000}$);\n`
          : i % 3 === 1
            ? `  f${i % 100}();\n`
            : `  [> a comment ${i}\n`,
      '  $done$ := 1;\n}\n',
    ],
    tamburk: [
      'begin\n',
      (i) =>
        i % 3 === 0 ? `  f${i % 100}(1, 2);\n` : i % 3 === 1 ? '  ;\n' : `  # a comment ${i}\n`,
      '  $done = 1\nend\n',
    ],
  };
  for (const [choice, [head, line, tail]] of Object.entries(programs)) {
    const parts = [head];
    let size = head.length + tail.length;
    for (let i = 0; size < 1e6; i++) {
      parts.push(line(i));
      size += parts.at(-1).length;
    }
    parts.push(tail);
    const got = await assertSameAsNative(
      page,
      { choice, source: parts.join('') },
      `1 MB ${choice}`,
    );
    console.log(
      `1 MB ${choice} program: first output ${got.firstOutputMs.toFixed(0)} ms after Run, ` +
        `run done ${got.elapsedMs.toFixed(0)} ms after Run`,
    );
  }
});
