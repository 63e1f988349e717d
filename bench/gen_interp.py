#!/usr/bin/env python3
"""Generates programs for the interpreter benchmark.

quiet SIZE_MB: a program of calls, empty statements, comments and a few assignments,
               which prints little.
loud N VARS:   N assignments over VARS variables; every variable look-up lists the store,
               so the output is large.
"""
import sys


def quiet(size_mb, out):
    """Indented statements as a person writes them: calls with arguments, empty
    statements, comments of both kinds, a definition and a loop whose bodies only call,
    and one assignment in fifty lines."""
    lines = [
        "    initialise_buffers(capacity, 16);\n",
        "    report_progress($counter, \"phase one\", 2.5E+3);\n",
        "    # line comments are read and dropped whatever they hold\n",
        "    ;\n",
        "    procedura identifikator ($left, $right) begin\n",
        "        validate(limit(first, second), $left);\n",
        "    end;\n",
        "    while $counter < 1000 do begin flush_output() end done;\n",
        "    .[ a block comment\n       over two lines ].\n",
        "    notify_listeners(event_queue, \"done\");\n",
    ]
    chunk = "".join(lines) * 5 + "    $counter = $counter + 1;\n"
    target = size_mb * 1000 * 1000
    out.write("begin\n")
    written = 6
    while written < target:
        out.write(chunk)
        written += len(chunk)
    out.write("    ;\nend\n")


def loud(n, nvars, out):
    out.write("begin\n")
    for v in range(nvars):
        out.write(f"$v{v} = {v};\n")
    for i in range(n):
        a, b = i % nvars, (i * 7 + 3) % nvars
        out.write(f"$v{a} = $v{b} + 1;\n")
    out.write("; end\n")


if __name__ == "__main__":
    kind = sys.argv[1]
    if kind == "quiet":
        quiet(int(sys.argv[2]), sys.stdout)
    else:
        loud(int(sys.argv[2]), int(sys.argv[3]), sys.stdout)
