#!/usr/bin/env bash
# Throughput and peak memory of the interpreter (tamburk) against wc -w and cat.
#   quiet: a program of SIZE MB that prints little (calls, empty statements, comments, a few
#          assignments), against `wc -w` on it; peak memory under 32 MiB.
#   loud:  many assignments over a few hundred variables, every look-up listing the store,
#          against `cat` copying the same output through a pipe.
# Usage: bench/interp.sh [SIZE_MB] [ASSIGNMENTS] [VARIABLES]   (default 100 20000 300)
# Times are the best of three runs; data and outputs go to bench/out/.
set -eu
cd "$(dirname "$0")/.."
size=${1:-100}
assigns=${2:-20000}
vars=${3:-300}
out=$PWD/bench/out
mkdir -p "$out/quiet" "$out/loud"
cmake --preset release >/dev/null
cmake --build --preset release --target tamburk >/dev/null
tamburk=$PWD/build/release/interp/tamburk
. bench/lib.sh

echo "== a program that prints little"
f=$out/quiet/komando1
python3 bench/gen_interp.py quiet "$size" > "$f"
bytes=$(stat -c %s "$f")
cd "$out/quiet"
tt=$(best "$tamburk > /dev/null")
tw=$(best "wc -w komando1 > /dev/null")
rss=$(peak_mib "$tamburk")
cd - > /dev/null
echo "  ${size}MB: tamburk $tt s ($(awk -v b="$bytes" -v t="$tt" 'BEGIN { printf "%.0f", b / 1e6 / t }') MB/s)," \
  "wc -w $tw s, ratio $(ratio "$tt" "$tw") (target <= 1.5: $(check "$(ratio "$tt" "$tw")" 1.5))"
echo "  peak memory $rss MiB (target < 32: $(check "$rss" 32))"

echo "== a program that prints a lot"
python3 bench/gen_interp.py loud "$assigns" "$vars" > "$out/loud/komando1"
cd "$out/loud"
"$tamburk" > output || true
obytes=$(stat -c %s output)
tt=$(best "$tamburk | cat > /dev/null")
tc=$(best "cat output | cat > /dev/null")
rm -f output
echo "  $assigns assignments over $vars variables, $(awk -v b="$obytes" 'BEGIN { printf "%.1f", b / 1e6 }') MB of output:" \
  "tamburk | cat $tt s, cat | cat $tc s, ratio $(ratio "$tt" "$tc") (target <= 2: $(check "$(ratio "$tt" "$tc")" 2))"
