// The Output pane: a run's output as it streams, drawn a screenful at a time. A <pre> holding
// megabytes is laid out anew as it grows and at every look at a place in it (seconds for a few
// MB), so the pane keeps the text itself and draws only the rows in view: each line is cut into
// rows as wide as the pane (the text wraps as it did in the <pre>), every row one line high, so
// that a row's place follows from its number. The bytes a step printed are marked with a CSS
// highlight over the rows drawn, and scrolled into view.
//
// The output comes as bytes. It is decoded in pieces of at most PIECE bytes that end where a
// character ends, which decodes it exactly as a whole; each piece's first byte and character are
// kept, so that a step's byte offset maps to a character by decoding at most one piece.
import { el } from './common.js';

const PIECE = 64 * 1024;
// Lines whose rows are counted together: a row's line is found by a block, then a line in it.
const BLOCK = 1024;
// Rows drawn above and below those in view, and of a marked piece below the view.
const OVERSCAN = 30;
const MARK_ROWS = 200;
// Browsers cap an element's height; past this many pixels a scroll position maps to rows in
// proportion (only an output of millions of short lines comes near it).
const MAX_HEIGHT = 8e6;

const continuation = (b) => (b & 0xc0) === 0x80;
// How many bytes a character with this first byte takes in UTF-8 (1 for one that cannot start
// a longer one).
const width = (b) => (b >= 0xf0 && b < 0xf8 ? 4 : b >= 0xe0 ? 3 : b >= 0xc0 ? 2 : 1);

// The last index in [from, end] where a piece may end: where no character is cut (a decoder
// starts afresh at any byte that is no continuation byte, whatever came before it).
function pieceEnd(data, from, end) {
  for (let p = end, k = 0; p > from && k < 4; p--, k++) if (!continuation(data[p])) return p;
  return end;
}

// Where the data's last character begins if it is not complete yet (its bytes wait for the
// next chunk); else the data's end.
function completeUpTo(data) {
  for (let p = data.length - 1, k = 0; p >= 0 && k < 4; p--, k++) {
    if (!continuation(data[p])) return width(data[p]) > data.length - p ? p : data.length;
  }
  return data.length;
}

export class OutputView {
  constructor(root) {
    this.root = root;
    this.spacer = el('span', { class: 'output-spacer' });
    this.rows = el('span', { class: 'output-rows' });
    // Ten characters drawn by CSS (no text of the pane): the width of one, a row's height.
    this.probe = el('span', { class: 'output-probe', 'aria-hidden': 'true' });
    this.decoder = new TextDecoder();
    this.cols = 0;
    root.addEventListener('scroll', () => this.draw());
    new ResizeObserver(() => this.resized()).observe(root);
    this.clear();
  }

  clear() {
    this.texts = []; // the decoded pieces
    this.charAt = [0]; // the first character of each piece, and the end
    this.byteAt = [0]; // the first byte of each piece, and the end
    this.held = null; // the bytes of a character not complete yet
    this.length = 0;
    this.lineStarts = new Uint32Array(4096);
    this.lines = 1; // the last line runs to the end of the text
    this.blocks = [0]; // the rows before each block of BLOCK lines whose lengths are final
    this.bytes = null;
    this.marked = null;
    this.drawn = '';
    this.root.scrollTop = 0;
    this.root.scrollLeft = 0;
    this.draw();
  }

  // The whole text (for a test, or a look from the console).
  get text() {
    return this.texts.join('');
  }

  append(chunk) {
    let data = chunk;
    if (this.held) {
      data = new Uint8Array(this.held.length + chunk.length);
      data.set(this.held);
      data.set(chunk, this.held.length);
      this.held = null;
    }
    const complete = completeUpTo(data);
    if (complete < data.length) this.held = data.slice(complete);
    for (let at = 0; at < complete;) {
      const end = at + PIECE < complete ? pieceEnd(data, at, at + PIECE) : complete;
      this.addPiece(data.subarray(at, end));
      at = end;
    }
    this.draw();
  }

  // The run has ended: `bytes` is all it printed, for the steps' offsets.
  finish(bytes) {
    if (this.held) this.addPiece(this.held);
    this.held = null;
    this.bytes = bytes;
    this.draw();
  }

  addPiece(bytes) {
    const text = this.decoder.decode(bytes);
    const start = this.length;
    this.texts.push(text);
    this.length += text.length;
    this.charAt.push(this.length);
    this.byteAt.push(this.byteAt.at(-1) + bytes.length);
    for (let i = text.indexOf('\n'); i >= 0; i = text.indexOf('\n', i + 1)) {
      if (this.lines === this.lineStarts.length) {
        const more = new Uint32Array(this.lines * 2);
        more.set(this.lineStarts);
        this.lineStarts = more;
      }
      this.lineStarts[this.lines++] = start + i + 1;
    }
  }

  // The text from character `from` up to `to`.
  slice(from, to) {
    let i = this.pieceOf(this.charAt, from);
    let out = '';
    for (let at = from; at < to && i < this.texts.length; i++) {
      const text = this.texts[i];
      const part = text.slice(at - this.charAt[i], to - this.charAt[i]);
      out += part;
      at += part.length;
    }
    return out;
  }

  // The last piece that starts at or before `at`, by the starts in `starts`.
  pieceOf(starts, at) {
    let lo = 0;
    let hi = starts.length - 2;
    while (lo < hi) {
      const mid = (lo + hi + 1) >> 1;
      if (starts[mid] <= at) lo = mid;
      else hi = mid - 1;
    }
    return Math.max(0, lo);
  }

  // The character at which the byte at offset `b` of the output stands (the start of the
  // character the byte belongs to).
  charOf(b) {
    const pieces = this.texts.length;
    if (b <= 0 || !pieces) return 0;
    if (b >= this.byteAt[pieces] || !this.bytes) return Math.min(b, this.length);
    const i = this.pieceOf(this.byteAt, b);
    const from = this.byteAt[i];
    let to = b;
    for (let k = 0; k < 3 && to > from && continuation(this.bytes[to]); k++) to--;
    return this.charAt[i] + this.decoder.decode(this.bytes.subarray(from, to)).length;
  }

  // Marks the output bytes from `from` up to `to` (none if they are the same) and scrolls the
  // first of them into view, a third of the way down, unless its row is in view already.
  mark(from, to) {
    const start = this.charOf(from);
    const end = this.charOf(to);
    this.marked = start < end ? { start, end } : null;
    if (this.marked && this.cols) {
      const row = this.rowOf(start);
      const v = this.viewport();
      if (row * v.rh < v.at || (row + 1) * v.rh > v.at + v.height) this.scrollTo(row, v);
    }
    this.draw();
  }

  // Lines and their rows.

  // The lines that have rows: all but an empty last one (after the output's last line feed).
  shownLines() {
    return this.lineStarts[this.lines - 1] === this.length ? this.lines - 1 : this.lines;
  }

  lineEnd(k) {
    return k + 1 < this.lines ? this.lineStarts[k + 1] - 1 : this.length;
  }

  rowsOf(k) {
    return Math.max(1, Math.ceil((this.lineEnd(k) - this.lineStarts[k]) / this.cols));
  }

  // Counts the rows of every block whose lines are all followed by another line.
  countBlocks() {
    while (this.blocks.length * BLOCK < this.lines) {
      const b = this.blocks.length - 1;
      let rows = this.blocks[b];
      for (let k = b * BLOCK; k < (b + 1) * BLOCK; k++) rows += this.rowsOf(k);
      this.blocks.push(rows);
    }
  }

  // The rows before line k.
  rowsBefore(k) {
    const b = Math.min(Math.floor(k / BLOCK), this.blocks.length - 1);
    let rows = this.blocks[b];
    for (let i = b * BLOCK; i < k; i++) rows += this.rowsOf(i);
    return rows;
  }

  // The row that holds character c.
  rowOf(c) {
    let lo = 0;
    let hi = this.lines - 1;
    while (lo < hi) {
      const mid = (lo + hi + 1) >> 1;
      if (this.lineStarts[mid] <= c) lo = mid;
      else hi = mid - 1;
    }
    const k = Math.min(lo, Math.max(0, this.shownLines() - 1));
    const within = Math.floor(Math.max(0, c - this.lineStarts[k]) / this.cols);
    return this.rowsBefore(k) + Math.min(within, this.rowsOf(k) - 1);
  }

  // A row of line k from character `start`: its characters up to `end`, with the line feed if
  // it is the line's last row.
  rowAt(line, start) {
    const lineEnd = this.lineEnd(line);
    const end = Math.min(start + this.cols, lineEnd);
    return { line, start, end: end === lineEnd && line + 1 < this.lines ? end + 1 : end };
  }

  // Row r, found by its block, then its line.
  row(r) {
    let lo = 0;
    let hi = this.blocks.length - 1;
    while (lo < hi) {
      const mid = (lo + hi + 1) >> 1;
      if (this.blocks[mid] <= r) lo = mid;
      else hi = mid - 1;
    }
    let k = lo * BLOCK;
    let before = this.blocks[lo];
    const last = this.shownLines() - 1;
    while (k < last && before + this.rowsOf(k) <= r) before += this.rowsOf(k++);
    return this.rowAt(k, this.lineStarts[k] + (r - before) * this.cols);
  }

  // The row after `row`: the rest of its line, or the next line.
  nextRow(row) {
    return row.end < this.lineEnd(row.line)
      ? this.rowAt(row.line, row.end)
      : this.rowAt(row.line + 1, this.lineStarts[row.line + 1]);
  }

  // Drawing.

  // Measures a character and a row of the pane's font; false while the pane is not laid out.
  measure() {
    const box = this.probe.getBoundingClientRect();
    if (!box.width || !box.height) return false;
    const style = getComputedStyle(this.root);
    const inner =
      this.root.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const cols = Math.max(8, Math.floor(inner / (box.width / 10)));
    this.rh = box.height;
    this.padTop = parseFloat(style.paddingTop);
    if (cols !== this.cols) {
      this.cols = cols;
      this.blocks = [0];
      this.drawn = '';
    }
    return true;
  }

  resized() {
    if (!this.attach()) return;
    const before = this.cols;
    const anchor = before ? this.row(this.firstRow()).start : 0;
    if (!this.measure()) return;
    if (before && this.cols !== before && anchor > 0) {
      this.countBlocks();
      this.scrollTo(this.rowOf(anchor), this.viewport(), 0);
    }
    this.draw();
  }

  // Where the view stands: `at` is the pixel of the rows (all of them, one line high each) at
  // its top; the spacer is `shown` high, the rows `real`.
  viewport() {
    const rh = this.rh;
    const rows = this.rowsBefore(this.shownLines());
    const real = rows * rh;
    const shown = Math.min(real, MAX_HEIGHT);
    const height = this.root.clientHeight;
    const top = Math.max(0, this.root.scrollTop - this.padTop);
    const scaled = real > shown && shown > height;
    const at = scaled ? (top / (shown - height)) * (real - height) : top;
    return { rh, rows, real, shown, height, top, at, scaled };
  }

  firstRow() {
    this.countBlocks();
    const v = this.viewport();
    return Math.min(Math.floor(v.at / v.rh), Math.max(0, v.rows - 1));
  }

  // Scrolls row `row` to `third` of the view's height from its top.
  scrollTo(row, v, third = 1 / 3) {
    const at = Math.max(0, row * v.rh - v.height * third);
    const top = v.scaled ? (at / (v.real - v.height)) * (v.shown - v.height) : at;
    this.root.scrollTop = top + this.padTop;
  }

  // The pane's parts back in place if something took them out (a test clearing the pane).
  attach() {
    if (this.rows.parentNode === this.root) return true;
    this.root.replaceChildren(this.spacer, this.rows, this.probe);
    this.drawn = '';
    return this.root.isConnected;
  }

  draw() {
    if (!this.attach()) return;
    if (!this.cols && !this.measure()) return;
    this.countBlocks();
    const v = this.viewport();
    this.spacer.style.height = `${Math.round(v.shown)}px`;
    const first = Math.floor(v.at / v.rh);
    const start = Math.max(0, Math.min(first, v.rows) - OVERSCAN);
    let end = Math.min(v.rows, first + Math.ceil(v.height / v.rh) + 1 + OVERSCAN);
    // All of a marked piece that begins among the rows drawn, up to MARK_ROWS more.
    if (this.marked && end > start) {
      const from = this.rowOf(this.marked.start);
      if (from >= start && from < end) {
        const to = this.rowOf(Math.max(this.marked.start, this.marked.end - 1));
        end = Math.min(v.rows, Math.max(end, Math.min(to + 1, end + MARK_ROWS)));
      }
    }
    const ranges = [];
    for (let r = start; r < end; r++)
      ranges.push(r === start ? this.row(r) : this.nextRow(ranges.at(-1)));
    const key = `${start}:${end}:${this.cols}:${ranges.at(-1)?.end ?? 0}`;
    if (key !== this.drawn) {
      const text = ranges.length ? this.slice(ranges[0].start, ranges.at(-1).end) : '';
      const base = ranges[0]?.start ?? 0;
      this.rows.replaceChildren(
        ...ranges.map((r) => el('span', { text: text.slice(r.start - base, r.end - base) })),
      );
      this.drawnRanges = ranges;
      this.drawn = key;
    }
    this.rows.style.top = `${this.padTop + v.top + (start * v.rh - v.at)}px`;
    this.highlight();
  }

  highlight() {
    if (!CSS.highlights) return;
    const m = this.marked;
    const ranges = this.drawnRanges ?? [];
    const spans = this.rows.children;
    let i = 0;
    while (m && i < ranges.length && ranges[i].end <= m.start) i++;
    let j = ranges.length - 1;
    while (m && j >= 0 && ranges[j].start >= m.end) j--;
    if (!m || i > j || spans.length !== ranges.length) {
      CSS.highlights.delete('step-output');
      return;
    }
    const range = new Range();
    range.setStart(spans[i].firstChild, Math.max(0, m.start - ranges[i].start));
    range.setEnd(spans[j].firstChild, Math.min(m.end, ranges[j].end) - ranges[j].start);
    CSS.highlights.set('step-output', new Highlight(range));
  }
}
