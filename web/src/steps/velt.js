// Turns velt's events into steps. A step is one event that printed something, so the steps
// follow the output as the program wrote it: with --debug each token and routine line, then
// every shunting-yard step, the messages, "SYNTAX OK" and the report. Everything else the
// events tell (the current token with its place, the routines open) is state the steps carry.
import { DescentTree } from './tree.js';
import { shown } from './text.js';

function tokenOf(e) {
  return {
    type: e.kind,
    text: shown(e.text),
    start: e.start,
    end: e.end,
    line: e.line,
    column: e.column,
    states: e.states ?? [],
    statesCut: !!e.states_cut,
  };
}

export function veltSteps(events) {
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

  for (const e of events) {
    switch (e.event) {
      case 'token':
        token = tokenOf(e);
        lastToken = token;
        tree.token(token);
        trail = [];
        if (e.printed) {
          tokens.push(token);
          push(e, 'token', { message: `[${e.kind}] ${token.text}` });
        }
        break;
      case 'enter':
        tree.enter(e.routine, e.production);
        if (e.printed) {
          trail = [...trail, e.routine];
          push(e, 'routine', { message: e.routine });
        }
        break;
      case 'leave':
        tree.leave();
        break;
      case 'yard': {
        yardSteps++;
        siding = e.siding.map(shown);
        result = e.result.map(shown);
        const text = shown(e.token);
        push(e, 'yard', {
          message: `${siding.map((w) => `${w} `).join('')}\n${result.map((w) => `${w} `).join('')}`,
          moved: e.moved.map(shown),
          parked: e.parked ? text : null,
          attached: e.attached ? text : null,
        });
        break;
      }
      case 'message':
        push(e, 'message', { message: shown(e.text).replace(/\n$/, ''), messageKind: e.kind });
        break;
      case 'accepted':
        syntaxOk = true;
        if (e.printed) push(e, 'accepted', { message: 'SYNTAX OK' });
        break;
      case 'report':
        variables = e.names.map((name, i) => ({
          scope: e.scopes[i],
          name: shown(name),
          value: shown(e.values[i]),
        }));
        siding = e.siding.map(shown);
        result = e.result.map(shown);
        push(e, 'report', { message: 'variable table', variables });
        break;
      default:
        break;
    }
  }
  return { steps, tokens, variables, syntaxOk, yardSteps, tree, lastToken };
}
