#!/usr/bin/env bash
# Instructions the plain builds spend on the 5 MB programs of the benchmarks, counted by
# valgrind's callgrind: unlike wall time, the same binary and input give the same count
# whatever else the machine does, so a change to the lexers or the cores can be held to these
# figures (a fast path switched off, events compiled in or out).
#   bench/instructions.sh [BUILD_DIR]     default build/release
set -eu
cd "$(dirname "$0")/.."
build=${1:-build/release}
out=bench/out/instructions
mkdir -p "$out"
command -v valgrind >/dev/null || { echo "valgrind is needed"; exit 1; }
if [ "$build" = build/release ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target velt tamburk >/dev/null
fi
count() {  # count DIR COMMAND...: total instructions of COMMAND run in DIR
  local log
  log=$(mktemp)
  (cd "$1" && shift && valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" \
    > /dev/null 2> "$log" < /dev/null) || true
  sed -nE 's/.*Collected : ([0-9]+).*/\1/p' "$log"
  rm -f "$log"
}
printf '%-8s %-6s %15s\n' program kind instructions
for kind in quiet dense; do
  f=$out/$kind-5.velt
  [ -f "$f" ] || python3 bench/gen_velt.py "$kind" 5 "$f"
  printf '%-8s %-6s %15s\n' velt "$kind" "$(count . "$PWD/$build/checker/velt" "$f")"
done
for kind in quiet dense; do
  d=$out/$kind-5
  mkdir -p "$d"
  [ -f "$d/komando1" ] || python3 bench/gen_interp.py "$kind" 5 > "$d/komando1"
  printf '%-8s %-6s %15s\n' tamburk "$kind" "$(count "$d" "$PWD/$build/interp/tamburk")"
done
