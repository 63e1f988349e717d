#!/usr/bin/env python3
"""Generates programs for the velt benchmark.

  gen_velt.py quiet SIZE_MB OUT   statements that feed nothing to the shunting-yard: reads, calls
                             without arguments, functions whose bodies only read, comments
  gen_velt.py dense SIZE_MB OUT   the same kinds of statement written tightly, one per line
  gen_velt.py assign COUNT OUT    COUNT assignments; velt prints both tracks after every step, so
                             its output grows with the square of COUNT
"""
import random
import sys


def quiet(size, out):
    rng = random.Random(1)
    written = 0
    out.write("#!/usr/bin/env velt\n{\n")
    while written < size:
        k = rng.randrange(5)
        v = "v%d" % rng.randrange(1000)
        if k == 0:
            s = "  read($%s$);\n" % v
        elif k == 1:
            s = "  f%d();\n" % rng.randrange(100)
        elif k == 2:
            s = "  function g%d() { read($%s$); read($y$); }\n" % (rng.randrange(100), v)
        elif k == 3:
            s = "  [> a line comment about %s\n" % v
        else:
            s = "  [[ a block comment\n     about %s ]]\n" % v
        out.write(s)
        written += len(s)
    out.write("}\n")


def dense(size, out):
    """The same statements written tightly: one short statement per line, no indentation,
    few comments; calls without arguments and parameter lists, since every expression
    would feed the shunting-yard."""
    rng = random.Random(3)
    written = 0
    out.write("{\n")
    while written < size:
        k = rng.randrange(12)
        v = "v%d" % rng.randrange(1000)
        if k < 4:
            s = "read($%s$);\n" % v
        elif k < 8:
            s = "f%d();\n" % rng.randrange(100)
        elif k < 10:
            s = "function g%d($%s$,$b$){read($b$);h();}\n" % (rng.randrange(100), v)
        elif k == 10:
            s = "read($x_%d$);read($y$);\n" % rng.randrange(100)
        else:
            s = "[> %s\n" % v
        out.write(s)
        written += len(s)
    out.write("}\n")


def assign(count, out):
    rng = random.Random(2)
    out.write("{\n")
    for _ in range(count):
        out.write("  $v%d$ := %d + %d * 2;\n" % (rng.randrange(100), rng.randrange(1000),
                                                  rng.randrange(100)))
    out.write("}\n")


if __name__ == "__main__":
    kind, n, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    with open(path, "w") as f:
        if kind == "quiet":
            quiet(n * 1000 * 1000, f)
        elif kind == "dense":
            dense(n * 1000 * 1000, f)
        else:
            assign(n, f)
