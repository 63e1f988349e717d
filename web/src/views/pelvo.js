// Draws one step of a pelvo run: the routines, the recorded tokens, the conversion to postfix
// (siding and result), the evaluation stack and the store.
import { el, track, routineTrail, table } from './common.js';

export function drawPelvoStep(root, trace, step) {
  root.replaceChildren();
  root.append(
    el(
      'div',
      { class: 'step-head' },
      el('strong', { text: 'Step: ' }),
      el('span', { class: 'message', text: step.message }),
      el('span', { class: 'phase', text: ` (${step.phase})` }),
    ),
  );
  root.append(
    el(
      'div',
      { class: 'step-head' },
      el('strong', { text: 'Current token: ' }),
      step.token
        ? el('code', { text: step.token.text })
        : el('span', { class: 'empty', text: 'none yet' }),
      el('span', { text: `   blocks open: ${step.blocks}` }),
    ),
  );

  root.append(
    el(
      'div',
      { class: 'columns' },
      routineTrail('Routines entered (this statement, since the last token)', step.routines),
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
}
