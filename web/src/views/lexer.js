// The lexer at the current token: each byte it read for the token with the state its automaton
// was in after it, as the events tell, so a learner can follow the automaton through a token.
import { el } from './common.js';

// A byte as it can be seen: printable ASCII as itself, the rest by name or in hex.
function byteShown(b) {
  if (b === 10) return '↵';
  if (b === 9) return '⇥';
  if (b === 32) return '␠';
  if (b > 32 && b < 127) return String.fromCharCode(b);
  return `\\x${b.toString(16).padStart(2, '0')}`;
}

export function lexerStates(token, bytes) {
  if (!token?.states.length) return document.createDocumentFragment();
  const read = bytes.subarray(token.start, token.end);
  const rows = token.states.map((state, i) =>
    el('tr', {}, el('td', {}, el('code', { text: byteShown(read[i]) })), el('td', { text: state })),
  );
  return el(
    'section',
    { class: 'lexer' },
    el('h3', { text: `Lexer: the automaton's state after each byte of ${token.type}` }),
    el(
      'table',
      { class: 'lexer-states' },
      el('tr', {}, el('th', { text: 'byte' }), el('th', { text: 'state after it' })),
      rows,
    ),
    token.statesCut
      ? el('p', { class: 'note', text: `Only the first ${token.states.length} bytes are shown.` })
      : null,
  );
}
