// What the page keeps of the program, and where: the address's fragment (a link), local
// storage (the next visit, a reload), files (Save, Open…), and the program an example or a file
// replaced (Undo); with the notice above the panels that tells what could not be kept.
import { LINK_LIMIT, encodeState, saveLast, loadLast } from './link.js';
import { fileNameFor, choiceForFile, download } from './files.js';

// The address follows every edit only while the program is small: a megabyte in the address
// makes the browser slow at each change. A larger one gets its link from the Link button.
const LIVE_LINK_LIMIT = 64 * 1024;

const count = (n) => n.toLocaleString('en');

// ui: the notice (notice, noticeText, undo) and the link, save, open and openFile controls;
// state() reads what is on screen and apply(s) shows a state.
export function keeper({ ui, editor, state, apply }) {
  // One message at a time: a refused link, a program storage cannot keep, or Undo's offer.
  let noticeKind = null;
  function notice(kind, text, { undo = false } = {}) {
    noticeKind = kind;
    ui.noticeText.textContent = text;
    ui.undo.hidden = !undo;
    ui.notice.hidden = false;
  }
  function clearNotice(kind) {
    if (noticeKind !== kind) return;
    noticeKind = null;
    ui.notice.hidden = true;
    ui.noticeText.textContent = '';
  }

  let storageKept = true;
  let timer = 0;
  // Keeps the program in local storage and, while it is small, in the address. Edits are kept
  // a moment after the last keystroke, and at once when the page is left or reloaded, so that
  // the last keystroke is never lost; a reload of an address whose fragment is older than what
  // storage kept from it takes what storage kept (see `initial`).
  function keep({ leaving = false } = {}) {
    clearTimeout(timer);
    timer = 0;
    const s = state();
    const small = s.source.length + s.stdin.length <= LIVE_LINK_LIMIT;
    const fragment = small ? `#${encodeState(s)}` : '';
    // A page being left reloads at the address it had: that is the one storage must name.
    if (!leaving && fragment !== location.hash) {
      history.replaceState(null, '', `${location.pathname}${location.search}${fragment}`);
    }
    const kept = saveLast(s, location.hash);
    if (!kept && storageKept) {
      notice(
        'storage',
        `This browser's storage cannot keep a program this large (${count(s.source.length)} characters), so a reload will not bring it back: save it to a file (Save).`,
      );
    } else if (kept) clearNotice('storage');
    storageKept = kept;
  }
  function remember() {
    clearTimeout(timer);
    timer = setTimeout(keep, 300);
  }
  // The address can no longer change once the page is being left, but storage still takes a
  // write.
  const keepNow = () => {
    if (timer) keep({ leaving: true });
  };
  window.addEventListener('pagehide', keepNow);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') keepNow();
  });

  // What the program was before an example or a file replaced it, until it is edited.
  let undoState = null;
  function replace(next, said) {
    const before = state();
    apply(next);
    keep();
    undoState = before;
    notice('undo', `${said} Undo brings back the program you had.`, { undo: true });
  }
  ui.undo.addEventListener('click', () => {
    if (!undoState) return;
    apply(undoState);
    undoState = null;
    keep();
    clearNotice('undo');
    editor.view.focus();
  });
  // Any change is kept; the user's own edit of the program makes it theirs: no undo back past
  // it.
  function changed({ edited }) {
    if (edited && undoState) {
      undoState = null;
      clearNotice('undo');
    }
    remember();
  }

  ui.link.addEventListener('click', async () => {
    const url = `${location.origin}${location.pathname}#${encodeState(state())}`;
    if (url.length > LINK_LIMIT) {
      notice(
        'link',
        `No link: this program would make an address of ${count(url.length)} characters, longer than browsers open (${count(LINK_LIMIT)}). Save it to a file (Save) and send the file; Open reads it back.`,
      );
      return;
    }
    clearNotice('link');
    history.replaceState(null, '', url);
    try {
      await navigator.clipboard.writeText(url);
      ui.link.textContent = 'Link copied';
    } catch {
      ui.link.textContent = 'Link in the address bar';
    }
    setTimeout(() => {
      ui.link.textContent = 'Link';
    }, 1500);
  });
  ui.save.addEventListener('click', () => download(fileNameFor(ui.choice.value), editor.text));
  ui.open.addEventListener('click', () => ui.openFile.click());
  ui.openFile.addEventListener('change', async () => {
    const file = ui.openFile.files[0];
    ui.openFile.value = '';
    if (!file) return;
    const { choice, stdin } = state();
    const source = await file.text();
    replace({ choice: choiceForFile(file.name, choice), source, stdin }, `Opened ${file.name}.`);
  });

  // The state to show on load, given the link's (or null) and the first example's: a reload of
  // the page that kept it (its address then as now) brings back its newest edit, a link comes
  // next, then what the last visit kept. A program the last visit could not keep is said.
  function initial(linked, example) {
    const last = loadLast();
    if (last?.lost !== undefined && !linked) {
      notice(
        'storage',
        `The program last edited here (${count(last.lost)} characters) was too large for this browser's storage and could not be kept; save large programs to a file (Save).`,
      );
    }
    const fresher = last?.from === location.hash && last.state;
    return (fresher || linked) ?? last?.state ?? example;
  }

  return { changed, replace, initial };
}
