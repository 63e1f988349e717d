import { test } from 'node:test';
import assert from 'node:assert/strict';
import { errorLocation, statusInWords } from '../../src/status.js';
import { goldenCase } from './golden.js';

test('the error line (and column) each program reports, as editor lines', () => {
  const cases = [
    ['velt', 'syntax-m04-semicolon', { line: 1, column: null }],
    ['velt', 'lex-e1-bad-symbol', null],
    ['velt', 'shunting-rejects-variable-first', null],
    ['tamburk', 'lexer-error-then-parser-goes-on', { line: 1, column: 17 }],
    ['tamburk', 'first-token-not-begin', null],
    ['tamburk', 'nesting-1001-blocks-rejected', null],
  ];
  for (const [program, name, expected] of cases) {
    const { stdout } = goldenCase(program, name);
    const found = errorLocation(program, stdout);
    assert.ok(found, name);
    if (expected) assert.deepEqual({ line: found.line, column: found.column }, expected, name);
    // The interpreter counts lines from 0, velt from 1; the message says which line it means.
    const said = Number(/radku (\d+)/.exec(stdout)?.[1] ?? /radek (\d+)/.exec(stdout)[1]);
    assert.equal(found.line, program === 'velt' ? said : said + 1, name);
  }
  assert.equal(errorLocation('velt', '\n1 \n[0] a: 1\n1\n0\n\n1 \n'), null);
  assert.equal(errorLocation('tamburk', 'Konec souboru.\n'), null);
});

test('exit statuses in words', () => {
  assert.equal(statusInWords('velt', 3), 'syntax error');
  assert.equal(statusInWords('velt', 4), 'shunting-yard error');
  assert.match(statusInWords('tamburk', 1), /always|every run/);
  assert.equal(statusInWords('pelvo', 0), 'unexpected status');
});
