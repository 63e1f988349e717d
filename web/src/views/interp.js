// Draws one step of a pelvo run: the routines, the recorded tokens, the conversion to postfix
// (siding and result), the evaluation stack and the store.
import { el, track, routineTrail, table, wordList, runEnd } from './common.js';
import { INTERP_ROUTINES, inEnglish } from '../glossary.js';

// The routine named by an entry step's message ("entered P1() ...").
const ENTERED = /^entered (\w+)\(\)/;

// Draws the step and returns one sentence for a screen reader to announce.
export function drawPelvoStep(root, trace, step, { ending = null } = {}) {
  root.replaceChildren();
  root.append(runEnd(ending));
  const english = inEnglish(step.message);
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
  root.append(
    el(
      'div',
      { class: 'step-head' },
      step.token || !ending ? el('strong', { text: 'Current token: ' }) : null,
      step.token
        ? el('code', { text: step.token.text })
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
        'Routines entered (this statement, since the last token)',
        step.routines,
        INTERP_ROUTINES,
      ),
      el(
        'section',
        {},
        el('h3', { text: 'Recorded tokens' }),
        track('', step.recorded, { name: 'recorded' }),
        el('h3', {
          text:
            'Conversion to postfix' +
            (step.converting !== null && step.phase === 'convert'
              ? `: taking ${step.converting}`
              : ''),
        }),
        track('Siding (top first)', step.siding, { name: 'siding' }),
        track('Result (postfix order)', step.result, { name: 'result' }),
        el('h3', { text: 'Evaluation stack (top first)' }),
        track('', step.stack, { name: 'stack' }),
        step.value !== null ? el('p', {}, 'Last value: ', el('code', { text: step.value })) : null,
      ),
    ),
  );

  root.append(
    table(
      'Store (as last listed, newest first)',
      ['name', 'value', 'scope'],
      step.store.map((v) => [v.name, v.value, v.scope]),
      { class: 'store' },
    ),
  );
  const entered = ENTERED.exec(step.message)?.[1];
  root.append(
    wordList([entered, ...step.routines].filter(Boolean).map((r) => [r, INTERP_ROUTINES[r]])),
  );
  return english ?? step.message;
}
