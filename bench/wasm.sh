#!/usr/bin/env bash
# The WebAssembly velt and tamburk under node's WASI against the native programs, on the quiet
# programs of the other benchmarks (they print little, so the time is the reading, scanning
# and parsing).
#   bench/wasm.sh           10 MB programs
#   bench/wasm.sh SIZE_MB
# Columns, each the best of three runs:
#   native_s  the native program
#   run_s     the wasm program from reading its module to its exit (compile, instantiate, run),
#             timed inside node
#   node_s    the whole node process (run_s plus node's own start, about 0.1 s here)
# Data goes to bench/out/.
set -eu
cd "$(dirname "$0")/.."
size=${1:-10}
out=$PWD/bench/out
mkdir -p "$out/wasm"
for preset in release wasm; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j2 --target velt tamburk >/dev/null
done
. bench/lib.sh
root=$PWD
times=$out/wasm/times
node="node --no-warnings $PWD/bench/wasi-time.mjs $times"

printf '%-8s %8s %9s %9s %9s %10s %9s\n' program size native_s run_s node_s run/native node/native
row() {  # name, native program, wasm program, its arguments
  local tn tr tw r
  cmp -s <($2 $4 < /dev/null) <(node --no-warnings "$root/tests/wasm/wasi-run.mjs" $3 $4 < /dev/null) ||
    { echo "$1: the wasm program prints something else than the native one" >&2; exit 1; }
  tn=$(best "$2 $4 < /dev/null > /dev/null")
  : > "$times"
  tw=$(best "$node $3 $4 < /dev/null > /dev/null")
  [ "$(wc -l < "$times")" -eq 3 ] || { echo "$1: a wasm run failed" >&2; exit 1; }
  tr=$(sort -g "$times" | head -n 1 | awk '{ printf "%.3f", $1 }')
  r=$(ratio "$tr" "$tn")
  printf '%-8s %6sMB %9s %9s %9s %10s %9s  target run/native <= 3: %s\n' "$1" "$size" "$tn" "$tr" \
    "$tw" "$r" "$(ratio "$tw" "$tn")" "$(check "$r" 3)"
}

# The wasm programs see the working directory only, so files are named relative to it.
f=quiet-$size.velt
[ -f "$out/$f" ] || python3 bench/gen_velt.py quiet "$size" "$out/$f"
cd "$out"
row velt "$root/build/release/checker/velt" "$root/build/wasm/checker/velt.wasm" "$f"

# tamburk reads komando1 from its working directory.
python3 "$root/bench/gen_interp.py" quiet "$size" > "$out/wasm/komando1"
cd "$out/wasm"
row tamburk "$root/build/release/interp/tamburk" "$root/build/wasm/interp/tamburk.wasm" ""
