// The recursive descent as a tree, grown from the events: a node per routine entered (with the
// production it reads), a leaf per token under the routine that consumed it. Nodes are only
// ever added, so a step keeps just how many there were and the innermost routine open then:
// the routines open are that node and its ancestors, since a routine is entered from the one
// open before it. (A tail routine entered once a round nests as deep as a block is long, so a
// step must not copy the path.)

export class DescentTree {
  constructor() {
    this.nodes = [{ id: 0, routine: null, production: '', parent: null, children: [] }];
    this.open = 0; // the innermost routine open; 0, the root, before the first
    this.pending = null; // the current token, not yet consumed
  }

  top() {
    return this.open;
  }

  add(node) {
    node.id = this.nodes.length;
    node.parent = this.top();
    node.children = [];
    this.nodes.push(node);
    this.nodes[node.parent].children.push(node.id);
    return node.id;
  }

  enter(routine, production) {
    this.open = this.add({ routine, production });
  }

  leave() {
    if (this.open !== 0) this.open = this.nodes[this.open].parent;
  }

  // A new token is current: the one before it was consumed by the routine open now.
  token(token) {
    if (this.pending) this.add({ token: this.pending });
    this.pending = token;
  }

  snapshot() {
    return { count: this.nodes.length, open: this.open, pending: this.pending };
  }

  // The routines open at a step, from the root (0) down to the innermost.
  path(open) {
    const ids = [];
    for (let n = open; n !== null; n = this.nodes[n].parent) ids.push(n);
    return ids.reverse();
  }

  // The bytes a node's tokens were read from, among the first `count` nodes; null if none.
  range(id, count) {
    let from = Infinity;
    let to = -Infinity;
    const walk = (n) => {
      const node = this.nodes[n];
      if (node.token) {
        from = Math.min(from, node.token.start);
        to = Math.max(to, node.token.end);
      }
      for (const c of node.children) if (c < count) walk(c);
    };
    walk(id);
    return from <= to ? { start: from, end: to } : null;
  }
}
