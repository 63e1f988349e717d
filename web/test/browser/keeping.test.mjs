// Keeping a program: a link too long for a browser refused, saving to and opening from a file,
// the last keystroke kept over a reload, a program storage cannot hold said so, an example
// undone.
//   node --test test/browser/   (after scripts/web-build)
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { openBrowser, openPage } from './browser.mjs';
import { LINK_LIMIT } from '../../src/link.js';

const browser = await openBrowser();
after(() => browser.close());

const text = (page) => page.evaluate(() => window.playground.editor.text);
const notice = (page) => page.textContent('#notice-text');
const setText = (page, source) =>
  page.evaluate((s) => {
    window.playground.editor.text = s;
  }, source);

test('an over-long link is refused with a message; the program goes to a file and back', async () => {
  const page = await openPage(browser);
  // Base64 makes the address a third longer than the program.
  const statement = '  $a$ := 1 + 2;\n';
  const source = `{\n${statement.repeat(Math.ceil(LINK_LIMIT / statement.length))}}\n`;
  await page.selectOption('#choice', 'velt --debug');
  await setText(page, source);
  const before = page.url();
  await page.click('#link');
  assert.match(
    await notice(page),
    /^No link: this program would make an address of [\d,]+ characters/,
  );
  assert.equal(page.url(), before.split('#')[0], 'the address holds no part of it');

  const [saved] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
  assert.equal(saved.suggestedFilename(), 'program.velt');
  assert.equal(readFileSync(await saved.path(), 'utf8'), source);

  // Opened back: the file's language picks the program, keeping --debug for velt.
  for (const [name, body, choice] of [
    ['komando1', 'begin write(1) end\n', 'tamburk'],
    ['mine.velt', source, 'velt'],
  ]) {
    await page.setInputFiles('#open-file', {
      name,
      mimeType: 'text/plain',
      buffer: Buffer.from(body),
    });
    await page.waitForFunction((b) => window.playground.editor.text === b, body);
    assert.equal(await page.inputValue('#choice'), choice, name);
  }
  await page.close();
});

test('a reload right after a keystroke keeps it, with and without the program in the address', async () => {
  const page = await openPage(browser);
  for (const source of ['{\n  $a$ := 1;\n}\n', `{\n${'  $b$ := 2;\n'.repeat(8000)}}\n`]) {
    await setText(page, source);
    await page.waitForTimeout(500);
    await page.click('.cm-content');
    await page.keyboard.press('Control+End');
    await page.keyboard.type('x');
    await page.reload();
    await page.waitForSelector('body[data-ready="yes"]');
    assert.equal(await text(page), `${source}x`, `a program of ${source.length} characters`);
  }
  await page.close();
});

test('a program storage cannot hold is said at once and after a reload', async () => {
  const page = await openPage(browser);
  await setText(page, '{\n  $kept$ := 1;\n}\n');
  await page.waitForTimeout(500);
  // A full storage: it takes nothing longer than the first program.
  await page.evaluate(() => {
    const set = Storage.prototype.setItem;
    Storage.prototype.setItem = function (k, v) {
      if (v.length > 200) throw new DOMException('full', 'QuotaExceededError');
      return set.call(this, k, v);
    };
  });
  const big = `{\n${'  $c$ := 3;\n'.repeat(30)}}\n`;
  await setText(page, big);
  await page.waitForFunction(() => !document.getElementById('notice').hidden);
  assert.match(await notice(page), /storage cannot keep a program this large \(3\d\d characters\)/);
  // The page opened afresh says what storage lost rather than showing the older program.
  await page.goto(page.url().split('#')[0]);
  await page.waitForSelector('body[data-ready="yes"]');
  assert.match(
    await notice(page),
    /^The program last edited here \(3\d\d characters\) was too large/,
  );
  assert.notEqual(await text(page), '{\n  $kept$ := 1;\n}\n');
  await page.close();
});

test('an example over an edited program is undone in one step, until the program is edited', async () => {
  const page = await openPage(browser);
  const mine = { choice: 'pelvo', source: 'begin read($a) end\n', stdin: 'mine\n' };
  await page.selectOption('#choice', mine.choice);
  await setText(page, mine.source);
  await page.fill('#stdin', mine.stdin);
  await page.selectOption('#example', { index: 1 });
  assert.notEqual(await text(page), mine.source);
  assert.match(await notice(page), /loaded\. Undo brings back the program you had\./);
  await page.click('#undo');
  assert.equal(await text(page), mine.source);
  assert.equal(await page.inputValue('#choice'), mine.choice);
  assert.equal(await page.inputValue('#stdin'), mine.stdin);
  assert.ok(await page.isHidden('#notice'));

  await page.selectOption('#example', { index: 2 });
  await page.click('.cm-content');
  await page.keyboard.type(' ');
  assert.ok(await page.isHidden('#notice'), 'an edit ends the offer');
  await page.close();
});
