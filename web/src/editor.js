// The program editor: CodeMirror with line numbers, a mark for the error line and the token or
// column it names, the current step's line and its token's exact range, and the range a chosen
// routine covers. A click is handed to the page with its line and position, and the page goes
// to the first step of the token there (or of the line).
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
const errorToken = Decoration.mark({ class: 'cm-error-token' });
const stepLine = Decoration.line({ class: 'cm-step-line' });
const stepToken = Decoration.mark({ class: 'cm-step-token' });
const nodeRange = Decoration.mark({ class: 'cm-node-range' });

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
            if (pos !== null) onLineClick?.(view.state.doc.lineAt(pos).number, pos);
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

  const length = () => view.state.doc.length;
  const range = (r) => r && r.from < r.to && r.to <= length();

  // step: { line, from, to } (the token's range, when it has one); node: { from, to }.
  function mark({ error = null, step = null, node = null } = {}) {
    const items = [];
    if (node && range(node)) items.push([node.from, node.to, nodeRange]);
    if (step) {
      const l = lineInfo(step.line);
      if (l) items.push([l.from, l.from, stepLine]);
      if (range(step)) items.push([step.from, step.to, stepToken]);
    }
    if (error) {
      const l = lineInfo(error.line);
      if (l) {
        items.push([l.from, l.from, errorLine]);
        if (range(error)) items.push([error.from, error.to, errorToken]);
        else if (error.column) {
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
    const target = node && range(node) ? node.from : step ? lineInfo(step.line)?.from : null;
    const at = target ?? (error ? lineInfo(error.line)?.from : null);
    if (at !== null && at !== undefined) {
      effects.push(EditorView.scrollIntoView(at, { y: 'nearest' }));
    }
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
