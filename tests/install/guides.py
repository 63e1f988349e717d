#!/usr/bin/env python3
"""Re-runs the worked examples of the language guides and compares what the programs print
with what the guides show, so that a guide cannot drift from the programs.

In a guide, an example is made of fenced blocks:

  ```<language> file=NAME   the content of the file NAME in the example's working directory;
                            it stays defined for the later examples of the same guide until
                            a block of the same name replaces it
  ```console                "$ command" lines, each followed by exactly what it prints;
                            "$ echo $?" is followed by the exit status of the command before

Every console block runs in a fresh directory that holds the files defined so far, with the
programs found first in the directories given by --path. A command's output is compared byte
for byte; only a final line break is not shown in the guide when the output has none.
"""
import argparse
import difflib
import os
import subprocess
import sys
import tempfile


def blocks(text):
    """Yields (info string, content lines) for every fenced block of a Markdown text."""
    lines = text.split("\n")
    i = 0
    while i < len(lines):
        if lines[i].startswith("```"):
            info = lines[i][3:].strip()
            j = i + 1
            while j < len(lines) and lines[j] != "```":
                j += 1
            if j == len(lines):
                raise ValueError(f"line {i + 1}: fenced block is not closed")
            yield i + 1, info, lines[i + 1 : j]
            i = j
        i += 1


def segments(content):
    """Splits a console block into (command, expected output lines)."""
    result = []
    for line in content:
        if line.startswith("$ "):
            result.append((line[2:], []))
        elif not result:
            raise ValueError("a console block must begin with a '$ ' command line")
        else:
            result[-1][1].append(line)
    return result


def run_block(files, content, path):
    """Runs one console block; returns a list of failure descriptions."""
    failures = []
    dirs = [os.path.abspath(d) for d in path.split(os.pathsep)]
    env = dict(os.environ, PATH=os.pathsep.join(dirs + [os.environ.get("PATH", "")]))
    with tempfile.TemporaryDirectory() as work:
        for name, data in files.items():
            with open(os.path.join(work, name), "w", encoding="latin-1") as f:
                f.write(data)
        status = None
        for command, expected_lines in segments(content):
            expected = "\n".join(expected_lines)
            if command == "echo $?":
                actual = str(status)
            else:
                done = subprocess.run(["bash", "-c", command], cwd=work, env=env,
                                      stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                      stderr=subprocess.STDOUT, timeout=60)
                status = done.returncode
                actual = done.stdout.decode("latin-1")
                if actual.endswith("\n"):
                    actual = actual[:-1]
            if actual != expected:
                diff = difflib.unified_diff(expected.split("\n"), actual.split("\n"),
                                            "shown in the guide", "printed", lineterm="", n=2)
                failures.append(f"$ {command}\n" + "\n".join(list(diff)[:60]))
    return failures


def check_guide(guide, path):
    """Returns (console blocks, failing blocks, failure descriptions) for one guide."""
    with open(guide, encoding="utf-8") as f:
        text = f.read()
    files = {}
    count = failing = 0
    failures = []
    for line, info, content in blocks(text):
        words = info.split()
        names = [w[len("file="):] for w in words if w.startswith("file=")]
        if names:
            files[names[0]] = "\n".join(content) + "\n"
        elif words[:1] == ["console"]:
            count += 1
            block_failures = run_block(files, content, path)
            failing += 1 if block_failures else 0
            failures += [f"{guide}:{line}: {failure}" for failure in block_failures]
    return count, failing, failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--path", required=True,
                        help="directories of the programs, separated by ':'")
    parser.add_argument("guides", nargs="+")
    args = parser.parse_args()
    passed = failed = 0
    for guide in args.guides:
        count, failing, failures = check_guide(guide, args.path)
        if count == 0:
            failing += 1
            failures.append(f"{guide}: no example found")
        for failure in failures:
            print(failure)
        passed += count - failing if count else 0
        failed += failing
        print(f"{os.path.basename(guide)}: {count} examples, {failing} failing")
    print(f"guide examples: {passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
