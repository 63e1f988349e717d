// Draws one step of a velt run: the siding and the result track as wagons, what moved, the
// current token, with the debug trace the token lines and the routines, and the variable table;
// where velt's conversion departs from the textbook one, a note says so at that step.
import {
  el,
  track,
  routineTrail,
  table,
  keepInView,
  wagonLegend,
  wordList,
  runEnd,
  whyNote,
} from './common.js';
import { plainText } from '../explain.js';
import { VELT_ROUTINES, TOKEN_KINDS, inEnglish } from '../glossary.js';
import { descentTree } from './tree.js';
import { lexerStates } from './lexer.js';
import { grammarPanel } from './grammar.js';

// How a token is written in a program: variables between dollar signs, strings in quotes.
function veltRawForm(token) {
  if (token.type === 'promenna') return `$${token.text}$`;
  if (token.type === 'retezec') return `"${token.text}"`;
  return token.text;
}

// What can stand as an operand; an identifier there is the name of a call.
const OPERANDS = new Set(['cislo', 'retezec', 'promenna', 'klic_slovo']);

function previousYardStep(trace, step) {
  for (let i = step.index - 1; i >= 0; i--)
    if (trace.steps[i].kind === 'yard') return trace.steps[i];
  return null;
}

// The notes that keep a learner from taking velt's conversion for the textbook algorithm, for
// the step where each difference shows. With --debug the tokens that took no step are known.
export function textbookNotes(trace, step) {
  const notes = [];
  if (step.kind === 'yard') {
    const before = previousYardStep(trace, step);
    if (step.attached !== null && before && (before.siding.length || before.result.length)) {
      notes.push(
        `${step.attached} begins an expression, and the tracks still hold what came before it: ` +
          'velt never empties them. A textbook conversion sends the waiting operators to the ' +
          'result when an expression ends and starts the next one with both tracks empty.',
      );
    }
    if (trace.tokens.length && before) {
      // A token right after an operator (other than a parenthesis) is past the first token of
      // its expression: it took no step of its own.
      const skipped = [];
      for (let i = before.tokenIndex + 1; i < step.tokenIndex; i++) {
        const prev = trace.tokens[i - 1];
        if (prev?.type === 'operator' && prev.text !== '(' && prev.text !== ')') {
          skipped.push(trace.tokens[i]);
        }
      }
      const parens = skipped.filter((t) => t.text === '(');
      const operands = skipped.filter((t) => OPERANDS.has(t.type));
      if (parens.length) {
        notes.push(
          'The "(" after the operator took no step: a parenthesis after an operator never ' +
            'reaches the siding (a textbook conversion parks "(" and unwinds to it at ")"). ' +
            'The first token inside the parentheses takes a step, as the start of an expression.',
        );
      }
      if (operands.length) {
        notes.push(
          `${operands.map(veltRawForm).join(' ')} took no step: only the first token of an ` +
            'expression and the operators reach the tracks, so the operands after the first are ' +
            'missing from the result (a textbook conversion attaches every operand).',
        );
      }
    } else if (!trace.tokens.length && step.parked !== null) {
      notes.push(
        'Only the first token of an expression and the operators take a step: the operands ' +
          'after the first never reach the result track. Run velt --debug to see which tokens ' +
          'took no step.',
      );
    }
  } else if (step.kind === 'report' && (step.siding.length || step.result.length)) {
    notes.push(
      'The tracks are as the last step left them: the operators still on the siding stay ' +
        'there, and the result track holds only the tokens that took a step, so it is not the ' +
        'postfix form of the expressions.',
    );
  }
  return notes;
}

// Draws the step and returns one sentence for a screen reader to announce.
export function drawVeltStep(root, trace, step, { ending = null, onChoose, bytes, tables } = {}) {
  root.replaceChildren();
  root.append(runEnd(ending));
  const token = step.token
    ? el(
        'span',
        { class: 'token' },
        step.token.type
          ? el('span', { title: TOKEN_KINDS[step.token.type] ?? '', text: `[${step.token.type}] ` })
          : '',
        el('code', { text: step.token.text }),
      )
    : null;
  if (token) {
    root.append(
      el('div', { class: 'step-head' }, el('strong', { text: 'Current token: ' }), token),
    );
  } else if (!ending) {
    root.append(
      el(
        'div',
        { class: 'step-head' },
        el('strong', { text: 'Current token: ' }),
        el('span', { class: 'empty', text: 'none yet' }),
      ),
    );
  }

  root.append(whyNote(step.why));

  const sidingMarks = {};
  const resultMarks = {};
  if (step.kind === 'yard') {
    if (step.parked !== null) sidingMarks[0] = 'parked';
    const base = step.result.length - step.moved.length - (step.attached !== null ? 1 : 0);
    step.moved.forEach((_, i) => {
      resultMarks[base + i] = 'moved';
    });
    if (step.attached !== null) resultMarks[step.result.length - 1] = 'attached';
  }
  root.append(
    el(
      'section',
      { class: 'yard' },
      el('h3', { text: `Shunting-yard (after step ${step.yardStep} of ${trace.yardSteps})` }),
      track('Siding (top first)', step.siding, { name: 'siding', marks: sidingMarks }),
      track('Result track', step.result, { name: 'result', marks: resultMarks, end: true }),
      wagonLegend(),
    ),
  );

  let summary = step.message.split('\n')[0];
  if (step.kind === 'yard') {
    const what = [];
    if (step.moved.length)
      what.push(`${step.moved.join(' ')} left the siding for the result track`);
    if (step.parked !== null) what.push(`${step.parked} parked on the siding`);
    if (step.attached !== null) what.push(`${step.attached} attached to the result track`);
    summary = what.join('; ') || 'nothing moved';
    root.append(el('p', { class: 'moved-note', text: summary }));
  }
  for (const note of textbookNotes(trace, step)) {
    root.append(
      el('p', { class: 'textbook-note' }, el('strong', { text: 'Unlike the textbook: ' }), note),
    );
  }

  const tree = descentTree(trace.tree, step.tree, { glosses: VELT_ROUTINES, onChoose });
  root.append(tree);
  keepInView(tree.querySelector('.tree > ul'));
  root.append(grammarPanel(tables?.productions, trace.tree, step.tree));
  root.append(lexerStates(step.token, bytes, tables, step.lexError));

  if (trace.tokens.length) {
    const list = el('ol', { class: 'token-lines', start: '1' });
    const from = Math.max(0, step.tokenIndex - 30);
    const to = Math.min(trace.tokens.length, step.tokenIndex + 30);
    list.start = from + 1;
    for (let i = from; i < to; i++) {
      const t = trace.tokens[i];
      list.append(
        el('li', {
          class: i === step.tokenIndex ? 'current' : i > step.tokenIndex ? 'later' : '',
          title: TOKEN_KINDS[t.type],
          text: `[${t.type}] ${t.text}`,
        }),
      );
    }
    root.append(
      el(
        'div',
        { class: 'columns' },
        el('section', {}, el('h3', { text: 'Token lines' }), list),
        routineTrail('Routines entered since this token', step.routines, VELT_ROUTINES),
      ),
    );
    keepInView(list);
  }

  if (step.variables) {
    root.append(
      table(
        'Variable table',
        ['scope', 'name', 'value'],
        step.variables.map((v) => [v.scope, v.name, v.value]),
        { class: 'variables' },
      ),
    );
  }
  const english = step.kind === 'message' ? inEnglish(step.message) : null;
  root.append(
    el(
      'div',
      { class: 'step-message' },
      el('h3', { text: 'Printed in this step' }),
      el('pre', { text: step.message }),
      english ? el('p', { class: 'in-english', text: `In English: ${english}` }) : null,
    ),
  );
  root.append(
    wordList([
      ...(step.token?.type ? [[step.token.type, TOKEN_KINDS[step.token.type]]] : []),
      ...step.routines.map((r) => [r, VELT_ROUTINES[r]]),
    ]),
  );
  return step.why?.length ? `${summary}; ${plainText(step.why)}` : summary;
}
