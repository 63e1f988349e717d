import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readVeltTrace } from '../../src/trace/velt.js';
import { locateSteps, veltRawForm } from '../../src/trace/locate.js';
import { goldenCase, goldenCases } from './golden.js';

const yard = (trace) => trace.steps.filter((s) => s.kind === 'yard');

test('each shunting-yard step: the tracks, what moved, the arriving token', () => {
  const { stdout } = goldenCase('velt', 'shunting-equal-priority-groups-left');
  const trace = readVeltTrace(stdout);
  // { $a$ := 1 + 2 + 3; $b$ := 2 ^ 3 ^ 4; }: 1, +, + then 2, ^, ^ reach the yard.
  assert.deepEqual(
    yard(trace).map((s) => [s.siding, s.result, s.moved, s.parked, s.attached]),
    [
      [[], ['1'], [], null, '1'],
      [['+'], ['1'], [], '+', null],
      [['+'], ['1', '+'], ['+'], '+', null],
      [['+'], ['1', '+', '2'], [], null, '2'],
      [['^', '+'], ['1', '+', '2'], [], '^', null],
      [['^', '+'], ['1', '+', '2', '^'], ['^'], '^', null],
    ],
  );
  assert.deepEqual(
    yard(trace).map((s) => s.token.text),
    ['1', '+', '+', '2', '^', '^'],
  );
  assert.deepEqual(trace.variables, [
    { scope: 0, name: 'b', value: '2' },
    { scope: 0, name: 'a', value: '1' },
  ]);
  const last = trace.steps.at(-1);
  assert.equal(last.kind, 'report');
  assert.deepEqual(
    [last.siding, last.result],
    [
      ['^', '+'],
      ['1', '+', '2', '^'],
    ],
  );
});

test('the debug trace gives token lines and the routines entered since the last token', () => {
  const { stdout } = goldenCase('velt', 'debug-trace-assignment');
  const trace = readVeltTrace(stdout);
  assert.deepEqual(
    trace.tokens.map((t) => `${t.type} ${t.text}`),
    ['blok {', 'promenna a', 'prirad :=', 'cislo 1', 'ukonznak ;', 'blok }'],
  );
  const [step] = yard(trace);
  assert.deepEqual(step.token, { type: 'cislo', text: '1', fresh: false });
  assert.deepEqual(step.routines, ['LOGVYRAZ']);
  assert.deepEqual(step.result, ['1']);
  const ok = trace.steps.find((s) => s.kind === 'accepted');
  assert.ok(ok && trace.syntaxOk);
  assert.deepEqual(trace.variables, [{ scope: 0, name: 'a', value: '1' }]);
});

test('every golden output is read whole: its pairs of track lines become steps', () => {
  for (const name of goldenCases('velt')) {
    const { stdout, status, args } = goldenCase('velt', name);
    if (stdout === null || stdout.length > 1e6) continue;
    const trace = readVeltTrace(stdout);
    const debug = args[0] === '--debug';
    const pairs = trace.steps.filter((s) => s.kind === 'yard').length;
    const messages = trace.steps.filter((s) => s.kind === 'message');
    if (status === 0 && trace.variables) {
      const lines = stdout.split('\n').length - 1;
      const report = trace.variables.length + 4;
      if (!debug) assert.equal(pairs * 2 + report, lines, name);
      assert.equal(messages.length, 0, name);
    } else if (!debug) {
      // An error or the usage text: everything else is tracks.
      assert.ok(messages.length >= 1, name);
      assert.equal(trace.variables, null, name);
    }
  }
});

test('steps point at the program line of their token', () => {
  const source =
    '#!/usr/bin/env velt\n{\n  read($n$);\n  $f$ := 1;\n  while (0 + $i$ <= $n$) {\n  }\n}\n';
  const trace = readVeltTrace(
    [
      '[blok] {',
      'VELT',
      'BLOK',
      '[klic_slovo] read',
      'PRIKAZ',
      'VSTUP',
      '[operator] (',
      '[promenna] n',
      '[operator] )',
      '[ukonznak] ;',
      '[promenna] f',
      'PR1',
      'PRIKAZ',
      'PRIRAZENI',
      '[prirad] :=',
      '[cislo] 1',
      'LOGVYRAZ',
      '',
      '1 ',
      '[ukonznak] ;',
      '[klic_slovo] while',
      '[operator] (',
      '[cislo] 0',
      '',
    ].join('\n'),
  );
  locateSteps(source, trace.steps, veltRawForm);
  const lineOf = (text) =>
    trace.steps.find((s) => s.kind === 'token' && s.token.text === text).line;
  assert.equal(lineOf('{'), 2);
  assert.equal(lineOf('n'), 3);
  assert.equal(lineOf('f'), 4);
  assert.equal(trace.steps.find((s) => s.kind === 'yard').line, 4);
  assert.equal(lineOf('while'), 5);
  assert.equal(lineOf('0'), 5);
});

test('without the debug trace the arriving wagons are found in the program', () => {
  const { stdout, source } = goldenCase('velt', 'shunting-tighter-operator-parks-on-top');
  const trace = readVeltTrace(stdout);
  locateSteps(source, trace.steps, veltRawForm);
  assert.ok(yard(trace).every((s) => s.line === 1));
  const multi = '{\n$a$ :=\n1 +\n2;\n}\n';
  const t2 = readVeltTrace('\n1 \n+ \n1 \n[0] a: 1\n1\n0\n+ \n1 \n');
  locateSteps(multi, t2.steps, veltRawForm);
  assert.deepEqual(
    yard(t2).map((s) => s.line),
    [3, 3],
  );
});
