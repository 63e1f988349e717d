// A program saved to and opened from a file: the name it is saved under, and the program an
// opened file is meant for. velt's programs end in .velt; the interpreter reads a file named
// komando1, so any other name is taken for the interpreter's.

export function fileNameFor(choice) {
  return choice.startsWith('velt') ? 'program.velt' : 'komando1';
}

// The choice for an opened file: the current one when it reads that language (velt --debug
// stays, pelvo stays), else the plain program of the file's language.
export function choiceForFile(name, current) {
  const velt = /\.velt$/i.test(name);
  if (velt === current.startsWith('velt')) return current;
  return velt ? 'velt' : 'tamburk';
}

// Saves through the browser's download, which asks where or puts it in the downloads folder.
export function download(name, text) {
  const url = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  a.click();
  setTimeout(() => URL.revokeObjectURL(url), 0);
}
