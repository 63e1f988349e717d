import { test } from 'node:test';
import assert from 'node:assert/strict';
import { firstDifference, describe, visible } from '../../src/compare.js';

test('the first difference is found on its line and column, whatever kind it is', () => {
  const cases = [
    // ours, theirs, line, column, kind
    ['a\nb c \nd\n', 'a\nb c\nd\n', 2, 4, 'differs'], // a lost trailing blank
    ['7.000000\n', '7.0\n', 1, 4, 'differs'], // a number format
    ['a\nb\n', 'a\n', 2, 1, 'shorter'], // a lost line
    ['a\n', 'a\nb\n', 2, 1, 'longer'], // an extra line
    ['a\n', 'a', 1, 2, 'shorter'], // no final line end
    ['', 'x', 1, 1, 'longer'],
  ];
  for (const [ours, theirs, line, column, kind] of cases) {
    const d = firstDifference(ours, theirs);
    assert.deepEqual([d.line, d.column, d.kind], [line, column, kind], JSON.stringify(theirs));
  }
  assert.equal(firstDifference('same\n', 'same\n'), null);
});

test('the context shows the lines around the difference on both sides', () => {
  const ours = 'l1\nl2\nl3\nl4\nl5\nl6\n';
  const theirs = 'l1\nl2\nl3\nX4\nl5\n';
  const d = firstDifference(ours, theirs);
  assert.deepEqual(
    d.ours.map((l) => l.number),
    [2, 3, 4, 5, 6],
  );
  assert.deepEqual(
    d.theirs.map((l) => l.text),
    ['l2', 'l3', 'X4', 'l5'],
  );
  assert.match(describe(d), /line 4, column 1/);
  assert.equal(describe(null), 'Same output, byte for byte.');
});

test('blanks at the end of a line and empty lines are made visible', () => {
  assert.equal(visible('1 2 '), '1 2·');
  assert.equal(visible(''), '(empty line)');
  assert.equal(visible(undefined), '(no such line)');
});
