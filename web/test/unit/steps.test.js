// The steps the page builds from the programs' events, on the golden cases' real events: the
// tracks and state each step shows, the output each step printed, the tree of the descent.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { veltSteps, veltStepper } from '../../src/steps/velt.js';
import { interpSteps, interpStepper } from '../../src/steps/interp.js';
import { shown, byteOffsets } from '../../src/steps/text.js';
import { goldenCases } from './golden.js';
import { goldenEvents } from './events.js';

const of = (steps, kind) => steps.filter((s) => s.kind === kind);
const runs = (program) =>
  goldenCases(program)
    .map((name) => ({ name, ...goldenEvents(program, name) }))
    .filter((r) => r.events?.length); // steps itself refuses some command lines velt is tested on

test('velt: each shunting-yard step, its tracks, what moved, its token', () => {
  const { events } = goldenEvents('velt', 'shunting-equal-priority-groups-left');
  const trace = veltSteps(events);
  // { $a$ := 1 + 2 + 3; $b$ := 2 ^ 3 ^ 4; }: 1, +, + then 2, ^, ^ reach the yard.
  assert.deepEqual(
    of(trace.steps, 'yard').map((s) => [s.token.text, s.siding, s.result, s.moved, s.parked]),
    [
      ['1', [], ['1'], [], null],
      ['+', ['+'], ['1'], [], '+'],
      ['+', ['+'], ['1', '+'], ['+'], '+'],
      ['2', ['+'], ['1', '+', '2'], [], null],
      ['^', ['^', '+'], ['1', '+', '2'], [], '^'],
      ['^', ['^', '+'], ['1', '+', '2', '^'], ['^'], '^'],
    ],
  );
  assert.deepEqual(trace.variables, [
    { scope: 0, name: 'b', value: '2' },
    { scope: 0, name: 'a', value: '1' },
  ]);
  const last = trace.steps.at(-1);
  assert.deepEqual(
    [last.kind, last.siding, last.result],
    ['report', ['^', '+'], ['1', '+', '2', '^']],
  );
});

test('velt --debug: token lines, the routines since the token, the tree down to it', () => {
  const { events } = goldenEvents('velt', 'debug-trace-assignment');
  const trace = veltSteps(events);
  assert.deepEqual(
    trace.tokens.map((t) => `${t.type} ${t.text}`),
    ['blok {', 'promenna a', 'prirad :=', 'cislo 1', 'ukonznak ;', 'blok }'],
  );
  const [step] = of(trace.steps, 'yard');
  assert.deepEqual([step.token.text, step.routines, step.result], ['1', ['LOGVYRAZ'], ['1']]);
  const path = trace.tree.path(step.tree.open).map((id) => trace.tree.nodes[id].routine);
  assert.deepEqual(path, [null, 'VELT', 'BLOK', 'PRIKAZ', 'PRIRAZENI', 'LOGVYRAZ']);
  assert.equal(step.tree.pending.text, '1');
  assert.ok(trace.syntaxOk && of(trace.steps, 'accepted').length === 1);
});

// On every golden case: the steps' output ranges split the output into its pieces, in order;
// a yard step's piece is its two tracks; the tree holds every token and routine in order.
test('on every golden case each step holds exactly the output it printed', () => {
  for (const program of ['velt', 'tamburk', 'pelvo']) {
    let checked = 0;
    for (const { name, events, output } of runs(program)) {
      const trace = program === 'velt' ? veltSteps(events) : interpSteps(events);
      let at = 0;
      for (const s of trace.steps) {
        assert.equal(s.outFrom, at, `${program}/${name} step ${s.index}`);
        assert.ok(s.outTo >= s.outFrom, `${program}/${name} step ${s.index}`);
        at = s.outTo;
        if (s.kind === 'yard') {
          const piece = shown(output.slice(s.outFrom, s.outTo));
          const line = (w) => w.map((x) => `${x} `).join('');
          assert.equal(piece, `${line(s.siding)}\n${line(s.result)}\n`, `${name} ${s.index}`);
        }
      }
      assert.equal(at, events.at(-1).out, `${program}/${name}: the last step ends the output`);
      // The tree, read depth first, gives every token consumed in the order it was read, and
      // a node for every routine entered.
      const leaves = [];
      const walk = (id) => {
        const node = trace.tree.nodes[id];
        if (node.token) leaves.push(node.token.start);
        node.children.forEach(walk);
      };
      walk(0);
      const tokens = events.filter((e) => e.event === 'token').map((e) => e.start);
      assert.deepEqual(leaves, tokens.slice(0, -1), `${program}/${name}: leaves`);
      const routines = trace.tree.nodes.filter((n) => n.routine).length;
      assert.equal(routines, events.filter((e) => e.event === 'enter').length, name);
      checked++;
    }
    assert.ok(checked > 10, `${program}: ${checked} cases`);
  }
});

// The page builds the steps a batch at a time, as the events arrive: the same steps.
test('on every golden case the steps built batch by batch are those built at once', () => {
  for (const program of ['velt', 'tamburk', 'pelvo']) {
    for (const { name, events } of runs(program)) {
      const stepper = program === 'velt' ? veltStepper() : interpStepper();
      for (let at = 0; at < events.length; at += 7) stepper.add(events.slice(at, at + 7));
      const once = program === 'velt' ? veltSteps(events) : interpSteps(events);
      assert.deepEqual(stepper.trace(), once, `${program}/${name}`);
    }
  }
});

test('pelvo: the conversion, the evaluation stack and the store after the statement', () => {
  const { events } = goldenEvents('pelvo', 'conversion-trace');
  const { steps } = interpSteps(events);
  // begin $r = 2 * ( 3 - 1 ) - 4 * ( 5 ) end
  const converted = of(steps, 'converted')[0];
  const before = steps[converted.index - 1];
  assert.deepEqual(before.result, ['2', '3', '1', '-', '*', '4', '5']);
  assert.deepEqual(before.siding, ['*', '-']);
  assert.deepEqual(converted.result, ['2', '3', '1', '-', '*', '4', '5', '*', '-']);
  assert.deepEqual(converted.siding, []);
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
  assert.deepEqual(
    of(steps, 'operation').map((s) => s.message.split(' gives ')[1]),
    ['2.000000', '4.000000', '20.000000', '-16.000000'],
  );
  assert.deepEqual(
    of(steps, 'pass').map((s) => s.stack),
    [
      ['2'],
      ['3', '2'],
      ['1', '3', '2'],
      ['2.000000', '2'],
      ['4.000000'],
      ['4', '4.000000'],
      ['5', '4', '4.000000'],
      ['20.000000', '4.000000'],
      ['-16.000000'],
    ],
  );
  assert.equal(of(steps, 'value')[0].value, '-16.000000');
  assert.deepEqual(steps.at(-1).store, [{ name: '$r', value: '-16.000000', scope: 1 }]);
});

test('a statement starts with nothing of the one before it', () => {
  for (const { name, events } of runs('pelvo')) {
    const { steps } = interpSteps(events);
    for (const s of of(steps, 'statement')) {
      assert.deepEqual(
        [s.recorded, s.siding, s.result, s.stack, s.value],
        [[], [], [], [], null],
        `${name} step ${s.index}`,
      );
    }
  }
});

test('texts of the events shown as UTF-8, byte offsets as the editor counts', () => {
  const cases = [
    // [text, byte offsets, their places in the text]
    ['a := 1', [0, 3, 6], [0, 3, 6]],
    ['é = 1', [0, 2, 3], [0, 1, 2]],
    ['x€y', [0, 1, 4, 5], [0, 1, 2, 3]],
    ['😀z', [0, 4, 5], [0, 2, 3]],
    // An offset inside a character's bytes is its start.
    ['é', [1], [0]],
  ];
  for (const [text, bytes, places] of cases) {
    const place = byteOffsets(text);
    assert.deepEqual(bytes.map(place), places, text);
    const asEvents = String.fromCharCode(...new TextEncoder().encode(text));
    assert.equal(shown(asEvents), text, text);
  }
  // Bytes that are no UTF-8 are shown, not dropped.
  assert.equal(shown('a\u00ffb'), 'a\ufffdb');
});
