#!/usr/bin/env python3
"""Generates programs for the velt benchmark.

  gen_velt.py quiet SIZE_MB OUT   statements that feed nothing to the shunting-yard: reads, calls
                             without arguments, functions whose bodies only read, comments
  gen_velt.py dense SIZE_MB OUT   the same kinds of statement written tightly, one per line
  gen_velt.py assign COUNT OUT    COUNT assignments; velt prints both tracks after every step, so
                             its output grows with the square of COUNT
  gen_velt.py distinct COUNT OUT  COUNT assignments to COUNT variables
  gen_velt.py one COUNT OUT       COUNT assignments to one variable, whose name is as long as
                             each of the distinct ones
"""
import random
import sys


def fill(size, out, head, statement):
    """Writes head, then statements from statement() until size bytes are written, then
    the closing brace."""
    out.write(head)
    written = 0
    while written < size:
        s = statement()
        out.write(s)
        written += len(s)
    out.write("}\n")


def quiet(size, out):
    rng = random.Random(1)

    def statement():
        k = rng.randrange(5)
        v = "v%d" % rng.randrange(1000)
        if k == 0:
            return "  read($%s$);\n" % v
        if k == 1:
            return "  f%d();\n" % rng.randrange(100)
        if k == 2:
            return "  function g%d() { read($%s$); read($y$); }\n" % (rng.randrange(100), v)
        if k == 3:
            return "  [> a line comment about %s\n" % v
        return "  [[ a block comment\n     about %s ]]\n" % v

    fill(size, out, "#!/usr/bin/env velt\n{\n", statement)


def dense(size, out):
    """The same statements written tightly: one short statement per line, no indentation,
    few comments; calls without arguments and parameter lists, since every expression
    would feed the shunting-yard."""
    rng = random.Random(3)

    def statement():
        k = rng.randrange(12)
        v = "v%d" % rng.randrange(1000)
        if k < 4:
            return "read($%s$);\n" % v
        if k < 8:
            return "f%d();\n" % rng.randrange(100)
        if k < 10:
            return "function g%d($%s$,$b$){read($b$);h();}\n" % (rng.randrange(100), v)
        if k == 10:
            return "read($x_%d$);read($y$);\n" % rng.randrange(100)
        return "[> %s\n" % v

    fill(size, out, "{\n", statement)


def assign(count, out):
    rng = random.Random(2)
    out.write("{\n")
    for _ in range(count):
        out.write("  $v%d$ := %d + %d * 2;\n" % (rng.randrange(100), rng.randrange(1000),
                                                  rng.randrange(100)))
    out.write("}\n")


def names(count, out, distinct):
    out.write("{\n")
    for i in range(count):
        out.write("  $v%07d$ := 1;\n" % (i if distinct else 0))
    out.write("}\n")


if __name__ == "__main__":
    kind, n, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    with open(path, "w") as f:
        if kind == "quiet":
            quiet(n * 1000 * 1000, f)
        elif kind == "dense":
            dense(n * 1000 * 1000, f)
        elif kind in ("distinct", "one"):
            names(n, f, kind == "distinct")
        else:
            assign(n, f)
