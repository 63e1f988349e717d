// Syntax highlighting from the lexers themselves: the program's text goes to a worker of its
// own (highlight-worker.js), which runs the chosen language's lexer on it (`steps --tokens`)
// and answers with each token's range and kind. Each token is then marked with the class
// `tok-<kind>`, the kind as the lexer names it, and a title that gives the kind in English; a
// lexical error is marked `tok-error` from where its token began, and the text after it, which
// the lexer never read, stays plain. There is no grammar here: only what the lexer answered.
//
// The text is asked about once the typing pauses; an answer for a text that has changed since
// is dropped. Until the answer for the text as it is now comes, the last tokens stand, moved
// along with the edits, and those an edit touched are left plain. Marks are made for the
// visible part of the text only, so that a program of megabytes scrolls and edits as a small
// one does. The marks of a run (the error line, the step's token, a routine's range) set only
// background and outline, and these only the text's colour (and the error's underline), so
// both show wherever they meet.
import { Decoration, ViewPlugin } from '@codemirror/view';
import { Prec, StateEffect } from '@codemirror/state';
import { tokenKindsOf, inEnglish } from './glossary.js';

const DELAY = 150;

const answered = StateEffect.define();

// The language whose lexer reads the program of a choice of the page.
export const languageOf = (choice) => (choice.startsWith('velt') ? 'velt' : 'interp');

const kindMarks = new Map();
function kindMark(language, kind) {
  const key = `${language} ${kind}`;
  if (!kindMarks.has(key)) {
    const english = tokenKindsOf(language)[kind];
    kindMarks.set(
      key,
      Decoration.mark({
        class: `tok-${kind}`,
        attributes: { title: english ? `${kind}: ${english}` : kind },
      }),
    );
  }
  return kindMarks.get(key);
}

function errorMark({ message }) {
  const english = inEnglish(message);
  return Decoration.mark({
    class: 'tok-error',
    attributes: { title: english ? `${message}\n${english}` : message },
  });
}

// The first token that ends after pos.
function firstEndingAfter(tokens, pos) {
  let lo = 0;
  let hi = tokens.count;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (tokens.to[mid] <= pos) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

// Highlights the editor's program in the language that `choice` (the program's <select>)
// names. The editor's element says how far it got: data-highlight is "pending" from an edit
// until the tokens of the text as it is are shown, then "done" ("failed" if the lexer could
// not be run).
export function highlight(editor, choice) {
  const plugin = ViewPlugin.fromClass(
    class {
      constructor(view) {
        this.view = view;
        this.tokens = null; // the last answer: { count, from, to, kind, kinds, language, error }
        this.since = null; // the changes of the text since the one the tokens are of
        this.version = 0; // counts the edits and the changes of language
        this.busy = false;
        this.again = false;
        this.timer = 0;
        this.decorations = Decoration.none;
        this.worker = new Worker(new URL('./highlight-worker.js', import.meta.url), {
          type: 'module',
        });
        this.worker.onmessage = ({ data }) => this.answer(data);
        this.worker.onerror = () => this.answer({ id: this.version, failed: true });
        this.schedule(0);
      }

      schedule(delay = DELAY) {
        this.version++;
        this.view.dom.dataset.highlight = 'pending';
        clearTimeout(this.timer);
        this.timer = setTimeout(() => this.ask(), delay);
      }

      // One question at a time: the worker answers them in order, and one asked while it is
      // busy would only be dropped.
      ask() {
        if (this.busy) {
          this.again = true;
          return;
        }
        this.busy = true;
        this.again = false;
        this.worker.postMessage({
          id: this.version,
          language: languageOf(choice.value),
          text: this.view.state.doc.toString(),
        });
      }

      answer(data) {
        this.busy = false;
        if (data.id !== this.version) {
          if (this.again) this.ask();
          return;
        }
        if (data.failed) {
          this.view.dom.dataset.highlight = 'failed';
          return;
        }
        if (data.error) data.error.mark = errorMark(data.error);
        this.view.dispatch({ effects: answered.of(data) });
        this.view.dom.dataset.highlight = 'done';
      }

      update(u) {
        let redraw = u.viewportChanged;
        for (const tr of u.transactions) {
          for (const e of tr.effects) {
            if (e.is(answered)) {
              this.tokens = e.value;
              this.since = null;
              redraw = true;
            }
          }
          if (tr.docChanged) {
            this.since = this.since ? this.since.composeDesc(tr.changes.desc) : tr.changes.desc;
            redraw = true;
          }
        }
        if (u.docChanged) this.schedule();
        if (redraw) this.decorations = this.build();
      }

      // The marks of the tokens in the visible ranges: those of the text the tokens are of,
      // found through the edits since, and moved along with them.
      build() {
        const t = this.tokens;
        if (!t) return Decoration.none;
        const since = this.since;
        const back = since?.invertedDesc;
        const marks = [];
        const add = (from, to, mark) => {
          if (since) {
            if (since.touchesRange(from, to)) return;
            from = since.mapPos(from, 1);
            to = since.mapPos(to, -1);
          }
          if (from < to) marks.push(mark.range(from, to));
        };
        let next = 0;
        let error = t.error;
        for (const r of this.view.visibleRanges) {
          const from = back ? back.mapPos(r.from, -1) : r.from;
          const to = back ? back.mapPos(r.to, 1) : r.to;
          let i = Math.max(next, firstEndingAfter(t, from));
          for (; i < t.count && t.from[i] < to; i++) {
            add(t.from[i], t.to[i], kindMark(t.language, t.kinds[t.kind[i]]));
          }
          next = i;
          if (error && error.to > from && error.from < to) {
            add(error.from, error.to, error.mark);
            error = null;
          }
        }
        return Decoration.set(marks, true);
      }

      destroy() {
        clearTimeout(this.timer);
        this.worker.terminate();
      }
    },
    { decorations: (p) => p.decorations },
  );
  // Drawn inside the marks of a run (higher precedence makes the inner elements), so that a
  // routine's range or the step's token stays one element around the tokens it holds.
  editor.view.dispatch({ effects: StateEffect.appendConfig.of(Prec.high(plugin)) });
  choice.addEventListener('change', () => editor.view.plugin(plugin)?.schedule(0));
}
