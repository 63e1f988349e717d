// The recursive descent as a tree, grown from the events: a node per routine entered (with the
// production it reads), a leaf per token under the routine that consumed it. Nodes are only
// ever added, so a step keeps just how many there were and the path of routines open then.

export class DescentTree {
  constructor() {
    this.nodes = [{ id: 0, routine: null, production: '', parent: null, children: [] }];
    // The open routines from the root, replaced (never changed in place) so steps share it.
    this.path = [0];
    this.pending = null; // the current token, not yet consumed
  }

  top() {
    return this.path[this.path.length - 1];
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
    this.path = [...this.path, this.add({ routine, production })];
  }

  leave() {
    if (this.path.length > 1) this.path = this.path.slice(0, -1);
  }

  // A new token is current: the one before it was consumed by the routine open now.
  token(token) {
    if (this.pending) this.add({ token: this.pending });
    this.pending = token;
  }

  snapshot() {
    return { count: this.nodes.length, path: this.path, pending: this.pending };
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
