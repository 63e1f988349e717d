import { test } from 'node:test';
import assert from 'node:assert/strict';
import { encodeState, decodeState } from '../../src/link.js';

test('a link keeps the program, the input and the choice exactly', () => {
  const cases = [
    { choice: 'velt --debug', source: '{ $a$ := "č + ž"; }\n', stdin: '' },
    { choice: 'pelvo', source: 'begin\r\n  read($a)\nend\u0000', stdin: 'one two\n' },
    { choice: 'tamburk', source: '', stdin: '' },
  ];
  for (const state of cases) {
    const fragment = `#${encodeState(state)}`;
    assert.deepEqual(decodeState(fragment), state);
  }
});

test('a fragment without a program, or a damaged one, gives nothing; an unknown choice velt', () => {
  assert.equal(decodeState(''), null);
  assert.equal(decodeState('#run=velt'), null);
  assert.equal(decodeState('#run=velt&program=%%%'), null);
  const s = decodeState(
    `#${encodeState({ choice: 'velt', source: 'x', stdin: '' }).replace('run=velt', 'run=rm')}`,
  );
  assert.equal(s.choice, 'velt');
});
