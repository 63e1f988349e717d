// Draws the recursive descent at a step: the routines open from the start routine down to the
// current token, each unfolded with what it has read so far (routines it called, folded, and
// the tokens it consumed); the routine names carry their productions and English meanings. A
// routine chosen hands its node to the page, which shows the source range it covers.
import { el } from './common.js';

// The children shown under one open routine: a long statement list keeps its latest ones.
const SHOWN = 40;
// The routines open shown unfolded, the innermost ones: a long block nests its rounds deeply.
const DEPTH = 14;

export function descentTree(tree, snap, { glosses = {}, onChoose = () => {} } = {}) {
  const path = tree.path(snap.open);
  const onPath = new Set(path);
  const deepest = snap.open;
  const from = path.length > DEPTH + 1 ? path[path.length - DEPTH] : 0;

  const routine = (node) => {
    const button = el('button', {
      type: 'button',
      class: 'node',
      'data-node': String(node.id),
      title: [node.production, glosses[node.routine]].filter(Boolean).join(' — '),
      text: node.routine,
    });
    button.addEventListener('click', () => onChoose(node.id));
    return button;
  };

  const leaf = (token, current) =>
    el('li', {
      class: current ? 'leaf current' : 'leaf',
      title: token.type,
      text: token.text === '' ? '(end of input)' : token.text,
    });

  const unfold = (id) => {
    const list = el('ul', {});
    const children = tree.nodes[id].children.filter((c) => c < snap.count);
    const from = Math.max(0, children.length - SHOWN);
    if (from > 0) list.append(el('li', { class: 'earlier', text: `… ${from} before these` }));
    for (const c of children.slice(from)) {
      const node = tree.nodes[c];
      if (node.token) list.append(leaf(node.token, false));
      else if (onPath.has(c)) list.append(open(node));
      else list.append(el('li', { class: 'closed' }, routine(node)));
    }
    if (id === deepest && snap.pending) list.append(leaf(snap.pending, true));
    return list;
  };

  const open = (node) =>
    el(
      'li',
      { class: 'on-path' },
      routine(node),
      el('span', { class: 'production', text: ` ${node.production}` }),
      unfold(node.id),
    );

  const above = path.indexOf(from) - 1;
  const top = from === 0 ? unfold(0) : el('ul', {}, open(tree.nodes[from]));
  if (above > 0) {
    top.prepend(el('li', { class: 'earlier', text: `… inside ${above} more routines open` }));
  }
  return el(
    'section',
    { class: 'descent' },
    el('h3', { text: 'Recursive descent (routines open down to the current token)' }),
    el('div', { class: 'tree' }, top),
  );
}
