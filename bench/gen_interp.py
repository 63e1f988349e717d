#!/usr/bin/env python3
"""Generates programs for the interpreter benchmark.

quiet SIZE_MB: a program of calls, empty statements, comments and a few assignments,
               which prints little, indented and commented as a person writes it.
dense SIZE_MB: the same kinds of statement written tightly: one short statement per line,
               few blanks and comments, calls with several arguments, loops whose bodies
               call, strings, numbers and variables; it prints little too.
loud N VARS:   N assignments over VARS variables; every variable look-up lists the store,
               so the output is large.
distinct N:    N assignments to N different variables and no look-up: the store grows
               to N variables, the output grows linearly.
few N:         the distinct program with names of the same lengths but only one name of
               each length ($v0, $v00, ...): the same size and, as a listing of an
               assignment shows its value but not its name, the same output; the store
               holds a handful of variables.
terms N:       one assignment whose expression is N terms: $x = 1 + 1 + ... + 1.
"""
import sys


def fill(chunk, size_mb, out):
    target = size_mb * 1000 * 1000
    out.write("begin\n")
    written = 6
    while written < target:
        out.write(chunk)
        written += len(chunk)
    out.write("    ;\nend\n")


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
    fill("".join(lines) * 5 + "    $counter = $counter + 1;\n", size_mb, out)


def dense(size_mb, out):
    """Short statements, one per line, hardly a blank: what a generator or a terse
    writer produces. One assignment in fifty lines, like the quiet program."""
    lines = [
        "f(a,1,\"s\",$x);\n",
        "g($y,2.5,h(b,3),\"two words\");\n",
        "while $i<9 do begin k(1,$i,\"t\") end done;\n",
        "m(12,$z,\"abc\",n,0.5E+2);\n",
        "p($a,$b,$c);\n",
        ";\n",
        "q(r(1,2),s($d),\"x\");\n",
        "procedura identifikator($u,$v) begin w($u,$v,7) end;\n",
        "t(100,$e,\"end of line\");\n",
        "# note\n",
    ]
    fill("".join(lines) * 5 + "$i=$i+1;\n", size_mb, out)


def loud(n, nvars, out):
    out.write("begin\n")
    for v in range(nvars):
        out.write(f"$v{v} = {v};\n")
    for i in range(n):
        a, b = i % nvars, (i * 7 + 3) % nvars
        out.write(f"$v{a} = $v{b} + 1;\n")
    out.write("; end\n")


def distinct(n, out):
    out.write("begin\n")
    for v in range(n):
        out.write(f"$v{v}={v};\n")
    out.write("; end\n")


def few(n, out):
    out.write("begin\n")
    for v in range(n):
        out.write(f"$v{'0' * len(str(v))}={v};\n")
    out.write("; end\n")


def terms(n, out):
    out.write("begin\n$x = 1")
    out.write(" + 1" * (n - 1))
    out.write(";\n; end\n")


if __name__ == "__main__":
    kind = sys.argv[1]
    if kind == "quiet":
        quiet(int(sys.argv[2]), sys.stdout)
    elif kind == "dense":
        dense(int(sys.argv[2]), sys.stdout)
    elif kind == "distinct":
        distinct(int(sys.argv[2]), sys.stdout)
    elif kind == "few":
        few(int(sys.argv[2]), sys.stdout)
    elif kind == "terms":
        terms(int(sys.argv[2]), sys.stdout)
    else:
        loud(int(sys.argv[2]), int(sys.argv[3]), sys.stdout)
