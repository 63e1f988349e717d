// Turns velt's events into steps. A step is one event that printed something, so the steps
// follow the output as the program wrote it: with --debug each token and routine line, then
// every shunting-yard step, the messages, "SYNTAX OK" and the report. Everything else the
// events tell (the current token with its place, the routines open) is state the steps carry.
import { DescentTree } from './tree.js';
import { shown, tokenOf } from './text.js';
import { explainVelt } from '../explain.js';

// The steps are built as the events arrive, a batch at a time (the page builds them in short
// tasks): add() takes a batch, trace() is what has been built so far.
export function veltStepper() {
  const steps = [];
  const tokens = []; // the token lines --debug printed
  const tree = new DescentTree();
  let siding = [];
  let result = [];
  let trail = [];
  let token = null;
  let lastToken = null;
  let yardSteps = 0;
  let syntaxOk = false;
  let variables = null;
  let out = 0;
  let lexError = null; // where the automaton found no transition

  const push = (e, kind, extra) => {
    steps.push({
      index: steps.length,
      kind,
      siding,
      result,
      token,
      tokenIndex: tokens.length - 1,
      routines: trail,
      yardStep: yardSteps,
      tree: tree.snapshot(),
      outFrom: out,
      outTo: e.out,
      ...extra,
    });
    out = e.out;
  };

  const add = (e) => {
    // Why the step happened, from the event and what was known just before it.
    const why = () =>
      explainVelt(e, {
        siding,
        token: token?.text ?? null,
        routine: tree.nodes[tree.top()].routine,
      });
    switch (e.event) {
      case 'token':
        token = tokenOf(e);
        lastToken = token;
        tree.token(token);
        trail = [];
        if (e.printed) {
          tokens.push(token);
          push(e, 'token', { message: `[${e.kind}] ${token.text}`, why: why() });
        }
        break;
      case 'enter':
        if (e.printed) {
          const because = why();
          tree.enter(e.routine, e.production);
          trail = [...trail, e.routine];
          push(e, 'routine', { message: e.routine, why: because, production: e.production });
        } else {
          tree.enter(e.routine, e.production);
        }
        break;
      case 'leave':
        tree.leave();
        break;
      case 'yard': {
        yardSteps++;
        const because = why();
        siding = e.siding.map(shown);
        result = e.result.map(shown);
        const text = shown(e.token);
        push(e, 'yard', {
          message: `${siding.map((w) => `${w} `).join('')}\n${result.map((w) => `${w} `).join('')}`,
          moved: e.moved.map(shown),
          parked: e.parked ? text : null,
          attached: e.attached ? text : null,
          why: because,
        });
        break;
      }
      case 'lexical_error':
        lexError = e;
        break;
      case 'message':
        push(e, 'message', {
          message: shown(e.text).replace(/\n$/, ''),
          messageKind: e.kind,
          why: why(),
          lexError: e.kind === 'lexical' ? lexError : null,
        });
        break;
      case 'accepted':
        syntaxOk = true;
        if (e.printed) push(e, 'accepted', { message: 'SYNTAX OK', why: why() });
        break;
      case 'report':
        variables = e.names.map((name, i) => ({
          scope: e.scopes[i],
          name: shown(name),
          value: shown(e.values[i]),
        }));
        siding = e.siding.map(shown);
        result = e.result.map(shown);
        push(e, 'report', { message: 'variable table', variables, why: why() });
        break;
      default:
        break;
    }
  };
  return {
    add(events) {
      for (const e of events) add(e);
    },
    trace: () => ({ steps, tokens, variables, syntaxOk, yardSteps, tree, lastToken }),
  };
}

export function veltSteps(events) {
  const stepper = veltStepper();
  stepper.add(events);
  return stepper.trace();
}
