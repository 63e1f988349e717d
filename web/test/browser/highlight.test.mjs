// Highlighting, as a user sees it: a program of each language set or typed in the editor, and
// its tokens' marks read back from the editor once the lexer has answered (data-highlight).
//   node --test test/browser/highlight.test.mjs   (after scripts/web-build)
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser, openPage } from './browser.mjs';

const browser = await openBrowser();
const page = await openPage(browser);
after(() => browser.close());

const highlighted = () => page.waitForSelector('.cm-editor[data-highlight="done"]');

// The marked texts in order, each with the kind its class names, and their titles.
function marks() {
  return [...document.querySelectorAll('.cm-content [class^="tok-"]')].map((s) => ({
    text: s.textContent,
    kind: s.className.slice(4),
    title: s.title,
  }));
}
const kinds = async () => (await page.evaluate(marks)).map((m) => [m.text, m.kind]);

async function show(choice, source) {
  await page.selectOption('#choice', choice);
  await page.evaluate((text) => {
    window.playground.editor.text = text;
  }, source);
  await highlighted();
}

test("the tokens of each language are marked with their lexer's kinds", async () => {
  await show('velt', '{\n  $a$ := 12.5 * (3 - $b$);\n  if ($a$ <> "x") { f($a$, 2); }\n}\n');
  // prettier-ignore
  assert.deepEqual(await kinds(), [
    ['{', 'blok'], ['$a$', 'promenna'], [':=', 'prirad'], ['12.5', 'cislo'], ['*', 'operator'],
    ['(', 'operator'], ['3', 'cislo'], ['-', 'operator'], ['$b$', 'promenna'], [')', 'operator'],
    [';', 'ukonznak'], ['if', 'klic_slovo'], ['(', 'operator'], ['$a$', 'promenna'],
    ['<>', 'operator'], ['"x"', 'retezec'], [')', 'operator'], ['{', 'blok'], ['f', 'klic_slovo'],
    ['(', 'operator'], ['$a$', 'promenna'], [',', 'carka'], ['2', 'cislo'], [')', 'operator'],
    [';', 'ukonznak'], ['}', 'blok'], ['}', 'blok'],
  ]);
  // Pointing at a token gives its kind in English.
  assert.equal((await page.evaluate(marks))[1].title, 'promenna: variable');

  await show(
    'tamburk',
    'begin\n  $a = 1.5E3 + 2;\n  $s = "x" . $a;\n  if $a >= 2 then begin write($s) end endif # note\nend\n',
  );
  // prettier-ignore
  assert.deepEqual(await kinds(), [
    ['begin', 'slovo'], ['$a', 'promenna'], ['=', 'prirazeni'], ['1.5E3', 'cislo'],
    ['+', 'operator'], ['2', 'cislo'], [';', 'strednik'], ['$s', 'promenna'], ['=', 'prirazeni'],
    ['"x"', 'retezec'], ['.', 'tecka'], ['$a', 'promenna'], [';', 'strednik'], ['if', 'slovo'],
    ['$a', 'promenna'], ['>=', 'operator'], ['2', 'cislo'], ['then', 'slovo'], ['begin', 'slovo'],
    ['write', 'slovo'], ['(', 'operator'], ['$s', 'promenna'], [')', 'operator'], ['end', 'slovo'],
    ['endif', 'slovo'], ['end', 'slovo'],
  ]);
  assert.equal((await page.evaluate(marks))[0].title, 'slovo: word: a keyword or a procedure name');
});

test('typing re-highlights, and a lexical error is marked where the lexer stopped', async () => {
  await show('velt', '{\n  $a$ := 1;\n}\n');
  // Typed at the end of the second line.
  await page.click('.cm-line:nth-child(2)');
  await page.keyboard.press('End');
  await page.keyboard.type(' $b$ := 2;');
  await highlighted();
  assert.deepEqual((await kinds()).slice(5, 9), [
    ['$b$', 'promenna'],
    [':=', 'prirad'],
    ['2', 'cislo'],
    [';', 'ukonznak'],
  ]);

  // A single "&" is velt's lexical error: marked from the "&" to the byte it could not take,
  // with the lexer's message; what follows it is never read, and stays plain.
  await page.keyboard.type(' & 1;');
  await highlighted();
  const after = await page.evaluate(marks);
  assert.deepEqual(after.at(-1).text, '& ');
  assert.equal(after.at(-1).kind, 'error');
  assert.match(
    after.at(-1).title,
    /^LEX: Spatny symbol na radku 2\. Ocekavano '&'.*\nlexical error/s,
  );
  assert.deepEqual(after.at(-2), { text: ';', kind: 'ukonznak', title: after.at(-2).title });

  // The same text read by the interpreter's lexer: "{" is an operator there, and the "$" that
  // closes a velt variable begins a variable that a blank cannot continue.
  await page.selectOption('#choice', 'tamburk');
  await highlighted();
  assert.deepEqual(await kinds(), [
    ['{', 'operator'],
    ['$a', 'promenna'],
    ['$ ', 'error'],
  ]);
});
