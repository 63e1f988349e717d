// Draws one step of an interpreter run (tamburk or pelvo): the routines open, the tokens
// recorded for the current statement, its conversion to postfix (siding and result), its
// evaluation stack, the store, and the recursive descent as a tree.
import { el, track, routineTrail, table, wordList, runEnd, keepInView, whyNote } from './common.js';
import { plainText } from '../explain.js';
import { INTERP_ROUTINES, inEnglish } from '../glossary.js';
import { descentTree } from './tree.js';
import { lexerStates } from './lexer.js';
import { grammarPanel } from './grammar.js';

// The routine named by an entry step's message ("entered P1()").
const ENTERED = /^entered (\w+)\(\)/;
const OPEN_SHOWN = 16;
// The newest variables of the store that a step draws: a table of hundreds takes the page long
// to lay out at every step.
const STORE_SHOWN = 100;

// Marks the operators a conversion step moved: the last ones of the result.
function movedMarks(step) {
  const marks = {};
  const base = step.result.length - step.moved.length;
  step.moved.forEach((_, i) => {
    marks[base + i] = 'moved';
  });
  return marks;
}

// Draws the step and returns one sentence for a screen reader to announce.
export function drawInterpStep(root, trace, step, { ending = null, onChoose, bytes, tables } = {}) {
  root.replaceChildren();
  root.append(runEnd(ending));
  const english = inEnglish(step.message);
  // The routines open, innermost last; a long statement list nests deeply, so only its end.
  const open = trace.tree.path(step.tree.open).slice(1);
  const routines = open.slice(-OPEN_SHOWN).map((id) => trace.tree.nodes[id].routine);
  root.append(
    el(
      'div',
      { class: 'step-head' },
      el('strong', { text: 'Step: ' }),
      el('span', { class: 'message', text: step.message }),
      el('span', { class: 'phase', text: ` (${step.phase})` }),
      english ? el('span', { class: 'in-english', text: ` In English: ${english}` }) : null,
    ),
  );
  root.append(whyNote(step.why));
  root.append(
    el(
      'div',
      { class: 'step-head' },
      step.token || !ending ? el('strong', { text: 'Current token: ' }) : null,
      step.token
        ? el('code', { class: 'token', text: step.token.text })
        : ending
          ? null
          : el('span', { class: 'empty', text: 'none yet' }),
      el('span', { text: `   blocks open: ${step.blocks}` }),
    ),
  );

  root.append(
    el(
      'div',
      { class: 'columns' },
      routineTrail(
        open.length > OPEN_SHOWN
          ? `Routines open (the last ${OPEN_SHOWN} of ${open.length})`
          : 'Routines open',
        routines,
        INTERP_ROUTINES,
      ),
      el(
        'section',
        {},
        el('h3', {
          text: step.statement
            ? `This statement (${step.statement.kind}): recorded tokens`
            : 'Recorded tokens',
        }),
        track('', step.recorded, { name: 'recorded' }),
        el('h3', {
          text:
            'Conversion to postfix' +
            (step.converting !== null && step.phase === 'convert'
              ? `: taking ${step.converting}`
              : ''),
        }),
        track('Siding (top first)', step.siding, { name: 'siding' }),
        track('Result (postfix order)', step.result, {
          name: 'result',
          marks: movedMarks(step),
          end: true,
        }),
        el('h3', { text: 'Evaluation stack (top first)' }),
        track('', step.stack, { name: 'stack' }),
        step.value !== null ? el('p', {}, 'Last value: ', el('code', { text: step.value })) : null,
      ),
    ),
  );

  root.append(
    table(
      step.store.length > STORE_SHOWN
        ? `Store (newest first; the newest ${STORE_SHOWN} of ${step.store.length})`
        : 'Store (newest first)',
      ['name', 'value', 'scope'],
      step.store.slice(0, STORE_SHOWN).map((v) => [v.name, v.value, v.scope]),
      { class: 'store' },
    ),
  );
  const tree = descentTree(trace.tree, step.tree, { glosses: INTERP_ROUTINES, onChoose });
  root.append(tree);
  keepInView(tree.querySelector('.tree > ul'));
  root.append(grammarPanel(tables?.productions, trace.tree, step.tree));
  root.append(lexerStates(step.token, bytes, tables, step.lexError));
  const entered = ENTERED.exec(step.message)?.[1];
  root.append(wordList([entered, ...routines].filter(Boolean).map((r) => [r, INTERP_ROUTINES[r]])));
  const said = english ?? step.message;
  return step.why?.length ? `${said}; ${plainText(step.why)}` : said;
}
