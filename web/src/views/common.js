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

// A track drawn as a row of wagons; `marks` maps a wagon index to a class.
export function track(label, wagons, { name, marks = {}, note = '' } = {}) {
  const row = el('div', { class: 'wagons', 'data-track': name });
  wagons.forEach((w, i) => {
    row.append(
      el('span', {
        class: `wagon ${marks[i] ?? ''}`.trim(),
        title: w,
        text: w === '' ? '\u2003' : w,
      }),
    );
  });
  if (!wagons.length) row.append(el('span', { class: 'empty', text: 'empty' }));
  return el(
    'div',
    { class: 'track' },
    el('div', { class: 'track-label', text: label + (note ? ` ${note}` : '') }),
    row,
  );
}

// The routines entered, in the order the trace names them. The trace tells when a routine is
// entered, not when it returns, so the order is all that is shown.
export function routineTrail(label, routines) {
  const list = el('ol', { class: 'routines' });
  routines.forEach((r) => list.append(el('li', { text: r })));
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
