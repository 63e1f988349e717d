// Turns the interpreter's events (tamburk's or pelvo's; both cores tell the same) into steps:
// a step per event that does something a learner can see, each with the state after it. The
// recorded tokens, the conversion and the evaluation stack belong to one statement: a
// statement's beginning clears them, so a step never shows what an earlier statement left.
import { DescentTree } from './tree.js';
import { shown, tokenOf } from './text.js';
import { explainInterp } from '../explain.js';

const CASES = {
  operand: 'an operand goes straight to the result',
  empty: 'the siding is empty: parked',
  pair: 'closes the "(" on top',
  'after-open': 'parked on a "("',
  open: 'a "(" is parked',
  close: 'the operators down to its "(" move to the result',
  inside: 'parked: a "(" waits lower down',
  higher: 'binds more tightly than the top: parked',
  lower: 'the operators that bind at least as tightly move first',
};

function entries(e) {
  const list = e.names.map((name, i) => ({
    name: shown(name),
    value: shown(e.values[i]),
    scope: e.scopes[i],
  }));
  return e.order === 'oldest-first' ? list.reverse() : list;
}

// The steps are built as the events arrive, a batch at a time (the page builds them in short
// tasks): add() takes a batch, trace() is what has been built so far.
export function interpStepper() {
  const steps = [];
  const tree = new DescentTree();
  const s = {
    token: null,
    blocks: 0,
    phase: 'parse',
    recorded: [],
    siding: [],
    result: [],
    converting: null,
    moved: [],
    stack: [],
    store: [],
    value: null,
    statement: null,
  };
  let out = 0;
  let lastToken = null;
  let lexError = null; // where the automaton found no transition

  const fresh = () => {
    s.recorded = [];
    s.siding = [];
    s.result = [];
    s.converting = null;
    s.moved = [];
    s.stack = [];
    s.value = null;
  };
  let why = [];
  const push = (e, message) => {
    steps.push({
      why,
      index: steps.length,
      kind: e.event,
      message,
      phase: s.phase,
      blocks: s.blocks,
      token: s.token,
      recorded: s.recorded,
      siding: s.siding,
      result: s.result,
      converting: s.converting,
      moved: s.moved,
      stack: s.stack,
      store: s.store,
      value: s.value,
      statement: s.statement,
      tree: tree.snapshot(),
      outFrom: out,
      outTo: e.out,
    });
    out = e.out;
  };

  const add = (e) => {
    s.moved = [];
    // Why the step happened, from the event and what was known just before it.
    why = explainInterp(e, {
      token: s.token?.text ?? null,
      routine: tree.nodes[tree.top()].routine,
    });
    switch (e.event) {
      case 'token':
        s.token = tokenOf(e);
        lastToken = s.token;
        tree.token(s.token);
        s.blocks = e.depth;
        if (e.recorded_expression || e.recorded_condition)
          s.recorded = [...s.recorded, s.token.text];
        break;
      case 'enter':
        tree.enter(e.routine, e.production);
        push(e, `entered ${e.routine}()`);
        break;
      case 'leave':
        tree.leave();
        break;
      case 'statement':
        fresh();
        s.phase = 'parse';
        s.statement = { kind: e.kind, start: e.start };
        push(e, `statement: ${e.kind}, beginning with ${shown(e.token)}`);
        break;
      case 'statement_end':
        s.statement = null;
        push(e, `statement ended: ${e.kind}`);
        break;
      case 'assignment':
        push(e, `assignment to ${shown(e.name)}`);
        break;
      case 'expression':
        push(e, e.recognised ? 'expression recognised' : 'nothing assigned');
        break;
      case 'recorded':
        s.recorded = e.names.map(shown);
        push(e, `${e.list} recorded`);
        break;
      case 'converting':
        s.phase = 'convert';
        s.siding = [];
        s.result = [];
        s.converting = null;
        push(e, 'conversion to postfix starts');
        break;
      case 'convert':
        s.converting = shown(e.token);
        s.siding = e.siding.map(shown);
        s.result = e.result.map(shown);
        s.moved = e.moved.map(shown);
        push(e, `conversion takes ${s.converting}: ${CASES[e.case] ?? e.case}`);
        break;
      case 'converted':
        s.result = e.result.map(shown);
        s.siding = [];
        s.moved = e.moved.map(shown);
        push(e, 'postfix form complete');
        break;
      case 'evaluate':
        s.phase = 'evaluate';
        s.stack = [];
        push(e, 'evaluation starts');
        break;
      case 'element':
        push(e, `evaluation takes ${shown(e.text)}`);
        break;
      case 'stack': {
        const value = shown(e.value);
        if (e.action === 'push') {
          s.stack = [value, ...s.stack];
          push(e, `${value} pushed`);
        } else {
          s.stack = s.stack.slice(1);
          push(e, `${e.operand === 1 ? 'right' : 'left'} operand ${value} taken off the stack`);
        }
        break;
      }
      case 'operation':
        push(e, `${shown(e.left)} ${shown(e.operator)} ${shown(e.right)} gives ${shown(e.result)}`);
        break;
      case 'pass':
        s.stack = e.stack.map(shown);
        push(e, 'stack after the element');
        break;
      case 'evaluated':
        s.value = shown(e.value);
        push(e, 'evaluation done');
        break;
      case 'value':
        s.value = shown(e.value);
        push(e, `value ${s.value}`);
        break;
      case 'store':
        s.phase = 'store';
        if (e.action === 'listed') {
          s.store = entries(e);
          push(e, 'store listed');
        } else {
          const entry = { name: shown(e.name), value: shown(e.value), scope: s.blocks };
          const at = s.store.findIndex((v) => v.name === entry.name);
          if (e.action === 'added' || at < 0) s.store = [entry, ...s.store];
          else s.store = s.store.map((v, i) => (i === at ? { ...v, value: entry.value } : v));
          push(e, `${entry.name} ${e.action}: ${entry.value}`);
        }
        break;
      case 'lookup':
        push(
          e,
          e.found
            ? `look-up of ${shown(e.name)}: ${shown(e.value)}`
            : `look-up of ${shown(e.name)}: not stored, the empty text`,
        );
        break;
      case 'reading':
        push(e, 'read begins');
        break;
      case 'read':
        push(e, `read ${shown(e.word)} into ${shown(e.name)}`);
        break;
      case 'write':
        push(e, `write shows ${shown(e.value)}`);
        break;
      case 'condition_converted':
        push(e, 'condition converted');
        break;
      case 'condition_value':
        s.value = shown(e.value);
        push(e, `condition value ${s.value}`);
        break;
      case 'decision':
        push(e, `the condition is ${shown(e.value)}: the ${e.runs} block runs`);
        break;
      case 'skipped':
        s.phase = 'skip';
        push(e, `the ${e.part} block is read over`);
        break;
      case 'conditional_end':
        s.phase = 'parse';
        push(e, `conditional done; next token ${shown(e.token)}`);
        break;
      case 'block_end':
        push(e, `block ended; next token ${shown(e.token)}`);
        break;
      case 'lexical_error':
        lexError = e;
        break;
      case 'message':
        push(e, shown(e.text).split('\n')[0]);
        if (e.kind === 'lexical') steps.at(-1).lexError = lexError;
        break;
      default:
        break;
    }
  };
  return {
    add(events) {
      for (const e of events) add(e);
    },
    trace: () => ({ steps, tree, lastToken }),
  };
}

export function interpSteps(events) {
  const stepper = interpStepper();
  stepper.add(events);
  return stepper.trace();
}
