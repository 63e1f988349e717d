// Why each step happened: the sentence the page gives at chosen steps of golden cases, and a
// sentence at every step of every golden case, on the programs' real events.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { veltSteps } from '../../src/steps/velt.js';
import { interpSteps } from '../../src/steps/interp.js';
import { plainText } from '../../src/explain.js';
import { goldenCases } from './golden.js';
import { goldenEvents } from './events.js';

const stepsOf = (program, name) => {
  const { events } = goldenEvents(program, name);
  return (program === 'velt' ? veltSteps(events) : interpSteps(events)).steps;
};

// [program, case, which step (a predicate and its rank among the steps it picks), sentence]
const CASES = [
  [
    'velt',
    'shunting-tighter-operator-parks-on-top', // 1 + 2 * 3
    [(s) => s.kind === 'yard', 2],
    '* binds tighter than + on top of the siding, so * waits on top',
  ],
  [
    'velt',
    'shunting-tighter-operator-parks-on-top',
    [(s) => s.kind === 'yard', 1],
    'the siding is empty, so + waits on it',
  ],
  [
    'velt',
    'shunting-tighter-operator-parks-on-top',
    [(s) => s.kind === 'yard', 0],
    '1 is a number, so it goes straight to the result track',
  ],
  [
    'velt',
    'shunting-equal-priority-groups-left', // 1 + 2 + 3: the second + sends the first on
    [(s) => s.kind === 'yard', 2],
    '+ binds no tighter than + on top of the siding, so + leaves for the result track first until the siding is empty, then + waits on it',
  ],
  [
    'velt',
    'debug-trace-assignment', // { $a$ := 1; } with --debug
    [(s) => s.kind === 'routine' && s.message === 'PRIKAZ', 0],
    'PRIKAZ is entered because a can begin what it reads',
  ],
  [
    'velt',
    'debug-trace-assignment',
    [(s) => s.kind === 'token' && s.token.text === ':=', 0],
    'the automaton read := and stopped in qF, a final state the next byte cannot continue, so the token is a prirad',
  ],
  [
    'velt',
    'syntax-m04-semicolon', // { read($x$) }
    [(s) => s.kind === 'message', 0],
    '} cannot come next in what PRIKAZ reads, so the checker stops with a syntax error',
  ],
  [
    'tamburk',
    'block-body-without-begin',
    [(s) => s.kind === 'message', 0],
    '$x cannot come next in what B reads, so the run stops with a syntax error',
  ],
  [
    'tamburk',
    'if-branches-and-truth-values',
    [(s) => s.kind === 'decision', 1],
    'the condition is 0, so the else block runs and the then block is read over',
  ],
  [
    'tamburk',
    'if-branches-and-truth-values',
    [(s) => s.kind === 'decision', 0],
    'the condition is 1, not 0, so the then block runs and an else block is read over',
  ],
  [
    'tamburk',
    'conversion-priorities-and-parentheses', // $r1 = 2 + 3 * 4;
    [(s) => s.kind === 'convert' && s.converting === '*', 0],
    '* binds tighter than + on top of the siding, so * waits on top',
  ],
  [
    'tamburk',
    'conversion-priorities-and-parentheses', // $r2 = 2 * 3 + 4;
    [(s) => s.kind === 'convert' && s.converting === '+', 1],
    '+ binds no tighter than * on top of the siding, so * moves to the result first and + waits on top',
  ],
  [
    'tamburk',
    'conversion-priorities-and-parentheses',
    [(s) => s.kind === 'enter' && s.message === 'entered P1()', 0],
    'P1 is entered because $r1 can begin what it reads',
  ],
  [
    'tamburk',
    'conversion-priorities-and-parentheses',
    [(s) => s.kind === 'statement', 0],
    'P looks at $r1, which begins an assignment, read by P1',
  ],
];

test('the sentence at chosen steps of golden cases', () => {
  for (const [program, name, [pick, rank], sentence] of CASES) {
    const step = stepsOf(program, name).filter(pick)[rank];
    assert.ok(step, `${program} ${name}: no such step`);
    assert.equal(plainText(step.why), sentence, `${program} ${name}`);
  }
});

test('every step of every golden case says why it happened', () => {
  for (const program of ['velt', 'tamburk', 'pelvo']) {
    for (const name of goldenCases(program)) {
      const run = goldenEvents(program, name);
      if (!run?.events.length) continue;
      const steps = (program === 'velt' ? veltSteps : interpSteps)(run.events).steps;
      for (const step of steps) {
        const text = plainText(step.why ?? []);
        assert.ok(text.length > 10, `${program} ${name}: step ${step.index} (${step.kind})`);
        assert.doesNotMatch(text, /undefined|null|\[object/, `${program} ${name}: ${text}`);
      }
    }
  }
});
