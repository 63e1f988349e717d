// The lexer at the current token: each byte it read for the token with the state its automaton
// was in after it, as the events tell, and the automaton itself as a state diagram drawn from
// the program's own transition table (tables.json). One steps through the token's bytes: the
// byte, the state it was read in and the transition it took are marked, and after the last
// byte, how the token ended and as what kind.
import { el } from './common.js';

// A byte as it can be seen: printable ASCII as itself, the rest by name or in hex.
function byteShown(b) {
  if (b === 10) return '↵';
  if (b === 9) return '⇥';
  if (b === 32) return '␠';
  if (b > 32 && b < 127) return String.fromCharCode(b);
  return `\\x${b.toString(16).padStart(2, '0')}`;
}

// The bytes of a transition in words: ranges of neighbours, or "any other byte" for the rest
// of a state's bytes.
export function byteClass(bytes) {
  if (bytes.length > 128) return 'any other byte';
  const parts = [];
  for (let i = 0; i < bytes.length;) {
    let j = i;
    while (j + 1 < bytes.length && bytes[j + 1] === bytes[j] + 1) j++;
    const a = byteShown(bytes[i]);
    if (j - i >= 2) parts.push(`${a}-${byteShown(bytes[j])}`);
    else for (let k = i; k <= j; k++) parts.push(byteShown(bytes[k]));
    i = j + 1;
  }
  return parts.join(' ');
}

// The byte chosen in the token shown; a new token starts at its first byte.
const chosen = { token: null, at: 0 };

const SVG = 'http://www.w3.org/2000/svg';
function svg(tag, attrs = {}, ...children) {
  const node = document.createElementNS(SVG, tag);
  for (const [k, v] of Object.entries(attrs)) node.setAttribute(k, String(v));
  for (const c of children) if (c) node.append(c);
  return node;
}

// On a phone's width the names (up to 17 letters) beside the states would shrink the circle to
// unreadable: the states are numbered there, with their names in a list beneath.
const NARROW = '(max-width: 760px)';

// The diagram: the states on a circle, a start state at the top, a sink for "the token ends"
// and one for errors in the middle; an edge per pair of states with the bytes' classes on
// pointing. The transition taken (from, to) is drawn bold with its label shown.
function diagram(tables, taken, current) {
  const compact = window.matchMedia?.(NARROW).matches ?? false;
  const states = tables.states;
  // Wider than high: the names beside the states on the left and the right need the room.
  const width = compact ? 420 : 860;
  const height = compact ? 420 : 640;
  const cx = width / 2;
  const cy = height / 2;
  const r = height / 2 - (compact ? 60 : 70);
  const number = new Map(states.map((s, i) => [s, i + 1]));
  const nameOf = (s) =>
    compact && number.has(s) ? String(number.get(s)) : s === tables.start ? `${s} (start)` : s;
  const place = new Map();
  states.forEach((s, i) => {
    const a = (2 * Math.PI * i) / states.length - Math.PI / 2;
    place.set(s, { x: cx + r * Math.cos(a), y: cy + r * Math.sin(a), a });
  });
  place.set('(end)', { x: cx - 60, y: cy, a: 0 });
  place.set('(error)', { x: cx + 60, y: cy, a: 0 });
  const edges = new Map();
  for (const t of tables.transitions) {
    const to = t.to ?? (t.action === 'error' ? '(error)' : '(end)');
    const key = `${t.from}\u0000${to}`;
    if (!edges.has(key)) edges.set(key, { from: t.from, to, groups: [] });
    edges.get(key).groups.push(t);
  }
  const picture = svg('svg', {
    viewBox: `0 0 ${width} ${height}`,
    class: `automaton${compact ? ' compact' : ''}`,
    role: 'img',
    'aria-label': taken
      ? `state diagram; the transition from ${taken.from} to ${taken.to} is marked`
      : 'state diagram',
  });
  picture.append(
    svg(
      'defs',
      {},
      svg(
        'marker',
        {
          id: 'arrow',
          viewBox: '0 0 10 10',
          refX: 10,
          refY: 5,
          markerUnits: 'userSpaceOnUse',
          markerWidth: 9,
          markerHeight: 9,
          orient: 'auto-start-reverse',
        },
        svg('path', { d: 'M 0 0 L 10 5 L 0 10 z', class: 'arrow' }),
      ),
    ),
  );
  const labelOf = (e) =>
    e.groups.map((g) => `${byteClass(g.bytes)}: ${g.action}${g.kind ? ` (${g.kind})` : ''}`);
  let marked = null;
  for (const e of edges.values()) {
    const p = place.get(e.from);
    const q = place.get(e.to);
    const isTaken = taken && taken.from === e.from && taken.to === e.to;
    const cls = `edge${isTaken ? ' taken' : ''}${e.to === '(error)' ? ' error' : ''}`;
    let shape;
    if (e.from === e.to) {
      // A loop: a small circle outside the state.
      const lx = p.x + 18 * Math.cos(p.a);
      const ly = p.y + 18 * Math.sin(p.a);
      shape = svg('circle', { cx: lx, cy: ly, r: 10, class: cls, fill: 'none' });
    } else {
      const dx = q.x - p.x;
      const dy = q.y - p.y;
      const d = Math.hypot(dx, dy) || 1;
      shape = svg('line', {
        x1: p.x + (dx / d) * 9,
        y1: p.y + (dy / d) * 9,
        x2: q.x - (dx / d) * 9,
        y2: q.y - (dy / d) * 9,
        class: cls,
        'marker-end': 'url(#arrow)',
      });
    }
    const g = svg('g', { 'data-from': e.from, 'data-to': e.to }, shape);
    g.append(
      svg('title', {}, document.createTextNode(`${e.from} → ${e.to}: ${labelOf(e).join('; ')}`)),
    );
    if (isTaken) marked = { g, e, p, q };
    picture.append(g);
  }
  for (const [s, p] of place) {
    const special = s.startsWith('(');
    const cls = `state${s === current ? ' current' : ''}${special ? ' sink' : ''}`;
    const outward = special ? 0 : 1;
    const tx = p.x + outward * 26 * Math.cos(p.a);
    const ty = p.y + outward * 26 * Math.sin(p.a) + (special ? 22 : 4);
    picture.append(
      svg(
        'g',
        { 'data-state': s },
        svg('circle', { cx: p.x, cy: p.y, r: 8, class: cls }),
        svg(
          'text',
          {
            x: tx,
            y: ty,
            'text-anchor': special
              ? 'middle'
              : Math.cos(p.a) < -0.2
                ? 'end'
                : Math.cos(p.a) > 0.2
                  ? 'start'
                  : 'middle',
            class: `state-name${s === current ? ' current' : ''}`,
          },
          document.createTextNode(nameOf(s)),
        ),
      ),
    );
  }
  // The taken transition on top, with its bytes written out (beneath, on a phone).
  if (marked) picture.append(marked.g);
  if (compact) {
    return el(
      'div',
      { class: 'automaton-box' },
      picture,
      marked ? el('p', { class: 'taken-caption', text: labelOf(marked.e).join('; ') }) : null,
      el(
        'ol',
        { class: 'state-legend' },
        states.map((s) =>
          el('li', {
            class: s === current ? 'current' : '',
            text: s === tables.start ? `${s} (start)` : s,
          }),
        ),
      ),
    );
  }
  if (marked) {
    const mx = (marked.p.x + marked.q.x) / 2;
    const my = (marked.p.y + marked.q.y) / 2 - 8;
    picture.append(
      svg(
        'text',
        { x: mx, y: my, 'text-anchor': 'middle', class: 'taken-label' },
        document.createTextNode(labelOf(marked.e).join('; ')),
      ),
    );
  }
  return picture;
}

function section(token, bytes, tables) {
  if (chosen.token !== token) {
    chosen.token = token;
    chosen.at = 0;
  }
  const read = bytes.subarray(token.start, token.end);
  const n = token.states.length;
  // at = n: past the last byte, where the token ended.
  const at = Math.min(chosen.at, n);
  const rows = token.states.map((state, i) =>
    el(
      'tr',
      i === at ? { class: 'current' } : {},
      el('td', {}, el('code', { text: byteShown(read[i]) })),
      el('td', { text: state }),
    ),
  );
  const redraw = (to) => {
    chosen.at = Math.max(0, Math.min(n, to));
    const fresh = section(token, bytes, tables);
    node.replaceWith(fresh);
    fresh.querySelector(`[data-byte-step="${to < at ? 'prev' : 'next'}"]`)?.focus();
  };
  const start = tables?.start ?? null;
  const from = at === 0 ? start : token.states[at - 1];
  const taken = at < n ? { from, to: token.states[at] } : null;
  const current = at < n ? token.states[at] : token.states[n - 1];
  const what =
    at < n
      ? `Byte ${at + 1} of ${n}, “${byteShown(read[at])}”: read in ${from}, it takes the automaton to ${token.states[at]}.`
      : token.statesCut
        ? `Only the first ${n} bytes of the token are told.`
        : `After the last byte the automaton stands in ${current}: the byte after it cannot go on, so the token ends as ${token.type}.`;
  const node = el(
    'section',
    { class: 'lexer' },
    el('h3', { text: `Lexer: the automaton through ${token.type} ${token.text}` }),
    el(
      'div',
      { class: 'byte-steps' },
      el('button', {
        type: 'button',
        'data-byte-step': 'prev',
        'aria-label': 'previous byte of the token',
        text: '‹ byte',
      }),
      el('button', {
        type: 'button',
        'data-byte-step': 'next',
        'aria-label': 'next byte of the token',
        text: 'byte ›',
      }),
      el('span', { class: 'byte-where', 'aria-live': 'polite', text: what }),
    ),
    tables ? diagram(tables, taken, current) : null,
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
  node.querySelector('[data-byte-step="prev"]').addEventListener('click', () => redraw(at - 1));
  node.querySelector('[data-byte-step="next"]').addEventListener('click', () => redraw(at + 1));
  return node;
}

// Where a lexical error left the automaton: the bytes of the token it was reading, and the
// byte that has no transition from the state it stood in.
function errorSection(error, bytes, tables) {
  const read = bytes.subarray(error.start, error.at + 1);
  const rows = error.states.map((state, i) =>
    el('tr', {}, el('td', {}, el('code', { text: byteShown(read[i]) })), el('td', { text: state })),
  );
  const bad = byteShown(bytes[error.at]);
  rows.push(
    el(
      'tr',
      { class: 'current' },
      el('td', {}, el('code', { text: bad })),
      el('td', { text: 'error' }),
    ),
  );
  return el(
    'section',
    { class: 'lexer' },
    el('h3', { text: 'Lexer: where the error left the automaton' }),
    el('p', {
      class: 'byte-where',
      text: `In ${error.state}, the byte “${bad}” has no transition: the dashed edge to the error sink, and the lexer stops.`,
    }),
    tables ? diagram(tables, { from: error.state, to: '(error)' }, error.state) : null,
    el(
      'table',
      { class: 'lexer-states' },
      el('tr', {}, el('th', { text: 'byte' }), el('th', { text: 'state after it' })),
      rows,
    ),
  );
}

export function lexerStates(token, bytes, tables, error = null) {
  if (error) return errorSection(error, bytes, tables);
  if (!token?.states.length) return document.createDocumentFragment();
  return section(token, bytes, tables);
}
