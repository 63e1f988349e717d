// "Compare with my output": a student pastes their implementation's output and sees where it
// first parts from ours, side by side.
//   node --test test/browser/   (after scripts/web-build)
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser, openPage, runInPage, native } from './browser.mjs';

const browser = await openBrowser();
const page = await openPage(browser);
after(() => browser.close());

async function compare(text) {
  await page.fill('#compare-input', text);
  await page.click('#compare-run');
  return {
    summary: await page.textContent('#compare-result p'),
    differing: await page.$$eval('#compare-result .compare-line.differs', (els) =>
      els.map((e) => e.textContent.trim()),
    ),
  };
}

test('a pasted output is compared with the last run: the same, a changed line, a lost end', async () => {
  const run = { choice: 'velt', source: '{\n  $a$ := 1 + 2;\n  $b$ := 3;\n}\n', stdin: '' };
  await runInPage(page, run);
  await page.click('#compare summary');
  const ours = native(run).bytes.toString();

  assert.deepEqual(await compare(ours), { summary: 'Same output, byte for byte.', differing: [] });

  // A wrong wagon on the result track after the second statement ("1 3 " on line 6): both
  // sides mark that line, ours first.
  const lines = ours.split('\n');
  assert.equal(lines[5], '1 3 ');
  lines[5] = '1 4 ';
  const changed = await compare(lines.join('\n'));
  assert.equal(changed.summary, 'First difference at line 6, column 3.');
  assert.deepEqual(changed.differing, ['6  1 3·', '6  1 4·']);

  const shorter = await compare(ours.split('\n').slice(0, 4).join('\n') + '\n');
  assert.match(shorter.summary, /^Your output ends before ours does \(line 5, column 1\)/);
});
