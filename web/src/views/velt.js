// Draws one step of a velt run: the siding and the result track as wagons, what moved, the
// current token, with the debug trace the token lines and the routines, and the variable table.
import { el, track, routineTrail, table, keepInView } from './common.js';

export function drawVeltStep(root, trace, step) {
  root.replaceChildren();
  const token = step.token
    ? el(
        'span',
        { class: 'token' },
        step.token.type ? `[${step.token.type}] ` : '',
        el('code', { text: step.token.text }),
      )
    : el('span', { class: 'empty', text: 'none yet' });
  root.append(el('div', { class: 'step-head' }, el('strong', { text: 'Current token: ' }), token));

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
      track('Result track', step.result, { name: 'result', marks: resultMarks }),
    ),
  );

  if (step.kind === 'yard') {
    const what = [];
    if (step.moved.length)
      what.push(`${step.moved.join(' ')} left the siding for the result track`);
    if (step.parked !== null) what.push(`${step.parked} parked on the siding`);
    if (step.attached !== null) what.push(`${step.attached} attached to the result track`);
    root.append(el('p', { class: 'moved-note', text: what.join('; ') || 'nothing moved' }));
  }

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
          text: `[${t.type}] ${t.text}`,
        }),
      );
    }
    root.append(
      el(
        'div',
        { class: 'columns' },
        el('section', {}, el('h3', { text: 'Token lines' }), list),
        routineTrail('Routines entered since this token', step.routines),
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
  root.append(
    el(
      'div',
      { class: 'step-message' },
      el('h3', { text: 'Printed in this step' }),
      el('pre', { text: step.message }),
    ),
  );
}
