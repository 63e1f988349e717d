// The program editor: CodeMirror with line numbers, a mark for the error line (and column) and
// a highlight for the line of the current step. A click on a line is handed to the page, which
// goes to the first step that came from it.
import { EditorView, basicSetup } from 'codemirror';
import { EditorState, StateEffect, StateField } from '@codemirror/state';
import { Decoration } from '@codemirror/view';

const setMarks = StateEffect.define();

const marks = StateField.define({
  create: () => Decoration.none,
  update(value, tr) {
    value = value.map(tr.changes);
    for (const e of tr.effects) if (e.is(setMarks)) value = e.value;
    // Editing the program makes the marks of the last run meaningless.
    if (tr.docChanged) value = Decoration.none;
    return value;
  },
  provide: (f) => EditorView.decorations.from(f),
});

const errorLine = Decoration.line({ class: 'cm-error-line' });
const errorColumn = Decoration.mark({ class: 'cm-error-column' });
const stepLine = Decoration.line({ class: 'cm-step-line' });

export function createEditor(parent, { onChange, onLineClick } = {}) {
  const view = new EditorView({
    parent,
    state: EditorState.create({
      doc: '',
      extensions: [
        basicSetup,
        // Only a line feed ends a line: a carriage return is a byte of the program like any other.
        EditorState.lineSeparator.of('\n'),
        marks,
        // Screen readers name the box; Tab is left to the browser, so it moves on from here.
        EditorView.contentAttributes.of({ 'aria-label': 'Program' }),
        EditorView.domEventHandlers({
          click(event, view) {
            const pos = view.posAtCoords({ x: event.clientX, y: event.clientY });
            if (pos !== null) onLineClick?.(view.state.doc.lineAt(pos).number);
            return false;
          },
        }),
        EditorView.updateListener.of((u) => {
          if (u.docChanged) onChange?.();
        }),
      ],
    }),
  });

  const lineInfo = (n) => (n >= 1 && n <= view.state.doc.lines ? view.state.doc.line(n) : null);

  function mark({ error = null, step = null } = {}) {
    const items = [];
    if (step) {
      const l = lineInfo(step);
      if (l) items.push([l.from, l.from, stepLine]);
    }
    if (error) {
      const l = lineInfo(error.line);
      if (l) {
        items.push([l.from, l.from, errorLine]);
        if (error.column) {
          const at = Math.min(l.from + error.column - 1, l.to);
          if (at < l.to) items.push([at, at + 1, errorColumn]);
        }
      }
    }
    const set = Decoration.set(
      items.map(([from, to, deco]) => deco.range(from, to)),
      true,
    );
    const effects = [setMarks.of(set)];
    const target = step ? lineInfo(step) : error ? lineInfo(error.line) : null;
    if (target) effects.push(EditorView.scrollIntoView(target.from, { y: 'nearest' }));
    view.dispatch({ effects });
  }

  return {
    view,
    get text() {
      return view.state.doc.toString();
    },
    set text(value) {
      view.dispatch({ changes: { from: 0, to: view.state.doc.length, insert: value } });
    },
    mark,
  };
}
