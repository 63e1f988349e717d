import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readPelvoTrace, pelvoEvents } from '../../src/trace/pelvo.js';
import { locateSteps, plainRawForm } from '../../src/trace/locate.js';
import { goldenCase, goldenCases } from './golden.js';

const of = (steps, kind) => steps.filter((s) => s.kind === kind);

test('conversion: the tracks follow the messages and end as the printed postfix form', () => {
  const { stdout } = goldenCase('pelvo', 'conversion-trace');
  const { steps } = readPelvoTrace(stdout);
  // begin $r = 2 * ( 3 - 1 ) - 4 * ( 5 ) end
  const before = steps[steps.findIndex((s) => s.kind === 'postfix') - 1];
  assert.deepEqual(before.result, ['2', '3', '1', '-', '*', '4', '5']);
  assert.deepEqual(before.siding, ['(', '*', '-']);
  assert.deepEqual(of(steps, 'postfix')[0].result, ['2', '3', '1', '-', '*', '4', '5', '*', '-']);
  assert.deepEqual(of(steps, 'recorded')[0].recorded, [
    '2',
    '*',
    '(',
    '3',
    '-',
    '1',
    ')',
    '-',
    '4',
    '*',
    '(',
    '5',
    ')',
    'end',
  ]);
});

test('the evaluation stack, the value and the store after the statement', () => {
  const { stdout } = goldenCase('pelvo', 'conversion-trace');
  const { steps } = readPelvoTrace(stdout);
  assert.deepEqual(
    of(steps, 'pushed').map((s) => s.stack),
    [['2.000000', '2'], ['4.000000'], ['20.000000', '4.000000'], ['-16.000000']],
  );
  assert.deepEqual(
    of(steps, 'operation').map((s) => s.message),
    ['result 2.000000', 'result 4.000000', 'result 20.000000', 'result -16.000000'],
  );
  assert.equal(of(steps, 'value')[0].value, '-16.000000');
  assert.deepEqual(of(steps, 'storeBegin')[0].store, [
    { name: '$r', value: '-16.000000', scope: 1 },
  ]);
});

test('on every golden trace the siding agrees with each top the trace names', () => {
  for (const name of goldenCases('pelvo')) {
    const { stdout } = goldenCase('pelvo', name);
    if (stdout === null || stdout.length > 1e6) continue;
    const { steps } = readPelvoTrace(stdout);
    for (const s of of(steps, 'sidingTop')) {
      assert.equal(
        s.siding[0],
        s.message.replace('siding holds ', '').replace(' on top', ''),
        `${name} step ${s.index}`,
      );
    }
    // What pelvo prints is all recognised; plain lines are only the priority loop's tops.
    for (const s of of(steps, 'line')) assert.equal(s.phase, 'convert', `${name}: ${s.message}`);
  }
});

test('routines, blocks, read and write, the store as listed at each look-up', () => {
  const { stdout, source } = goldenCase('pelvo', 'read-write-trace');
  const { steps } = readPelvoTrace(stdout);
  // begin read ( $a ); write ( $a ); write ( $b ) end, standard input "hi"
  assert.deepEqual(
    of(steps, 'write').map((s) => s.message),
    ['write shows hi', 'write shows '],
  );
  assert.deepEqual(
    of(steps, 'lookup').map((s) => s.store),
    [[{ name: '$a', value: 'hi', scope: 1 }], [{ name: '$a', value: 'hi', scope: 1 }]],
  );
  assert.equal(of(steps, 'notFound').length, 1);
  const entered = of(steps, 'enter').map((s) => s.routines.at(-1));
  assert.deepEqual(entered.slice(0, 4), ['S', 'B', 'P', 'I']);
  assert.equal(steps.find((s) => s.kind === 'enter' && s.routines.at(-1) === 'B').blocks, 1);
  locateSteps(source, steps, plainRawForm);
  assert.ok(steps.filter((s) => s.token).every((s) => s.line === 1));
});

test('a conditional: its value, the tokens of the block passed over, the token after it', () => {
  const { stdout } = goldenCase('pelvo', 'conditional-trace');
  const { steps } = readPelvoTrace(stdout);
  assert.deepEqual(
    of(steps, 'ifValue').map((s) => s.value),
    ['0', '1'],
  );
  assert.deepEqual(
    of(steps, 'ifValue').map((s) => s.recorded),
    [['0'], ['1']],
  );
  assert.deepEqual(
    of(steps, 'skip').map((s) => s.token.text),
    ['then', 'begin', '$a', '=', '1'],
  );
});

test('lines are found for the tokens the trace names, line by line', () => {
  const source = 'begin\n  $a = 1 +\n    2;\n  $b = 3\nend\n';
  const trace = [
    'Jsem v S()\n',
    'Jsem v B()\n',
    'Jsem v C() - $a\n',
    'Jsem v P()\n',
    'jdu do p1\n',
    'Jsem v P1()\n',
    'promena je $a QQQQQQQQQQQQQ',
    'XXXXXXX +  XXXXXX',
    'XXXXXXX 2  XXXXXX',
    'XXXXXXX ;  XXXXXX',
    'Jsem v C() - $b\n',
  ].join('');
  const { steps } = readPelvoTrace(trace);
  locateSteps(source, steps, plainRawForm);
  const at = (text) => [...new Set(steps.filter((s) => s.token?.text === text).map((s) => s.line))];
  assert.deepEqual(at('$a'), [2]);
  assert.deepEqual(at('+'), [2]);
  assert.deepEqual(at('2'), [3]);
  assert.deepEqual(at('$b'), [4]);
  assert.equal(pelvoEvents(trace).length, 11);
});

test('a variable looked up during an evaluation: the store and the stack stay apart', () => {
  const { stdout } = goldenCase('pelvo', 'evaluation-lookup-trace');
  const { steps } = readPelvoTrace(stdout);
  const lookups = of(steps, 'lookupInEval');
  assert.ok(lookups.length > 0);
  // Every store the steps show holds variables only: names with their dollar sign.
  for (const s of steps) {
    for (const v of s.store) assert.match(v.name, /^\$/, `step ${s.index}: ${v.name}`);
  }
  // begin $a = 2; $b = ! $a < $zz end: $a's value, then the empty text of $zz, on the stack.
  // The second look-up fails; its "not found" stands between the store and the stack.
  assert.deepEqual(
    of(steps, 'lookup').map((s) => s.stack),
    [['2'], ['2']],
  );
  assert.deepEqual(
    of(steps, 'list')
      .filter((s) => s.phase === 'evaluate')
      .map((s) => s.stack),
    [['', '2']],
  );
  assert.deepEqual(of(steps, 'lookup').at(-1).store, [{ name: '$a', value: '2', scope: 1 }]);
});

test('a run ended by an unreadable program file or by memory: the message is the last step', () => {
  for (const message of ['Soubor neexistuje.', 'Nedostatek pameti.']) {
    const { steps } = readPelvoTrace(`Jsem v S()\n${message}\n`);
    assert.deepEqual(
      steps.map((s) => s.kind),
      ['enter', 'error'],
      message,
    );
    assert.equal(steps.at(-1).message, message);
  }
});
