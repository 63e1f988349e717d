// Small drawing helpers shared by the step views.

export function el(tag, attrs = {}, ...children) {
  const node = document.createElement(tag);
  for (const [k, v] of Object.entries(attrs)) {
    if (k === 'class') node.className = v;
    else if (k === 'text') node.textContent = v;
    else node.setAttribute(k, v);
  }
  for (const c of children.flat()) if (c !== null && c !== undefined) node.append(c);
  return node;
}

// What each mark on a wagon means. The marks differ in their borders as well as their colours,
// so they can be told apart without seeing colour.
export const WAGON_MARKS = {
  parked: 'parked on the siding in this step',
  moved: 'left the siding for the result track in this step',
  attached: 'attached to the result track in this step',
};

// The most wagons a track draws: velt never empties its tracks, and thousands of wagons take
// the page long to lay out and no one reads them. The end where wagons come and go is drawn.
const WAGONS_SHOWN = 100;

// A track drawn as a row of wagons; `marks` maps a wagon index to a mark of WAGON_MARKS. A long
// track shows its first wagons, or with `end` its last.
export function track(label, wagons, { name, marks = {}, note = '', end = false } = {}) {
  const row = el('div', { class: 'wagons', 'data-track': name });
  const more = Math.max(0, wagons.length - WAGONS_SHOWN);
  const from = end ? more : 0;
  const others = (where) =>
    el('span', { class: 'empty', text: `… ${more.toLocaleString('en')} more ${where}` });
  if (more && end) row.append(others('before these'));
  wagons.slice(from, from + WAGONS_SHOWN).forEach((w, k) => {
    const mark = marks[from + k];
    row.append(
      el('span', {
        class: `wagon ${mark ?? ''}`.trim(),
        title: mark ? `${w}: ${WAGON_MARKS[mark]}` : w,
        text: w === '' ? '\u2003' : w,
      }),
    );
  });
  if (more && !end) row.append(others('after these'));
  if (!wagons.length) row.append(el('span', { class: 'empty', text: 'empty' }));
  return el(
    'div',
    { class: 'track' },
    el('div', { class: 'track-label', text: label + (note ? ` ${note}` : '') }),
    row,
  );
}

// The legend of the wagons' marks, each drawn as it is drawn on the tracks (a sample is no
// wagon of a track, so it has a class of its own).
export function wagonLegend() {
  return el(
    'ul',
    { class: 'legend', 'aria-label': 'legend of the wagons' },
    el('li', {}, el('span', { class: 'sample', text: 'x' }), ' waiting'),
    Object.entries(WAGON_MARKS).map(([mark, words]) =>
      el('li', {}, el('span', { class: `sample ${mark}`, text: 'x' }), ` ${words}`),
    ),
  );
}

// A list of routine names in order (velt's --debug lines since the token, the interpreter's
// routines open). `glosses` gives each name its English meaning, shown on pointing and in the
// step's word list.
export function routineTrail(label, routines, glosses = {}) {
  const list = el('ol', { class: 'routines' });
  routines.forEach((r) =>
    list.append(el('li', glosses[r] ? { text: r, title: glosses[r] } : { text: r })),
  );
  if (!routines.length) list.append(el('li', { class: 'empty', text: 'none' }));
  return el('section', {}, el('h3', { text: label }), list);
}

export function table(label, headers, rows, attrs = {}) {
  const t = el('table', attrs);
  t.append(
    el(
      'tr',
      {},
      headers.map((h) => el('th', { text: h })),
    ),
  );
  for (const r of rows)
    t.append(
      el(
        'tr',
        {},
        r.map((c) => el('td', { text: String(c) })),
      ),
    );
  if (!rows.length)
    t.append(
      el('tr', {}, el('td', { colspan: String(headers.length), class: 'empty', text: 'empty' })),
    );
  return el('section', {}, el('h3', { text: label }), t);
}

// Scrolls a list so that its marked item is in view, without moving the page.
export function keepInView(list) {
  const item = list.querySelector('.current');
  if (item) list.scrollTop = item.offsetTop - list.clientHeight / 2;
}

// The Czech words of a step with their English meanings, as a definition list; nothing (an
// empty fragment, so that it can be appended alike) when the step shows none.
export function wordList(entries) {
  const seen = new Map();
  for (const [word, meaning] of entries) if (meaning && !seen.has(word)) seen.set(word, meaning);
  if (!seen.size) return document.createDocumentFragment();
  const list = el('dl', { class: 'words' });
  for (const [word, meaning] of seen) {
    list.append(el('dt', {}, el('code', { text: word })), el('dd', { text: meaning }));
  }
  return el('section', { class: 'glossary' }, el('h3', { text: 'Words in this step' }), list);
}

// How the run ended, shown on its last step; nothing on the others.
export function runEnd(ending) {
  return ending
    ? el('p', { class: 'run-end' }, el('strong', { text: 'How the run ended: ' }), ending)
    : document.createDocumentFragment();
}

// Why the step happened, as the explanation's parts: words, and the program's texts as code.
export function whyNote(parts) {
  if (!parts?.length) return document.createDocumentFragment();
  return el(
    'p',
    { class: 'why' },
    el('strong', { text: 'Why: ' }),
    parts.map((p) => (typeof p === 'string' ? p : el('code', { text: p.code }))),
    '.',
  );
}
