#!/usr/bin/env bash
# Interpreter benchmark: prints throughput, peak memory and the ratios the targets name.
#   quiet:  a 100 MB program that prints little  -> time vs `wc -w` on it (target <= 1.5),
#           peak memory (target < 32 MiB)
#   loud:   many assignments over a few hundred variables, every look-up listing the store
#           -> time vs `cat` copying the same output through a pipe (target <= 2)
# Usage: bench/interp.sh [SIZE_MB]   (default 100). Builds the release preset first.
set -eu
cd "$(dirname "$0")/.."
size=${1:-100}
cmake --preset release >/dev/null
cmake --build --preset release --target tamburk >/dev/null
bin=$PWD/build/release/interp/tamburk
out=$PWD/bench/out
mkdir -p "$out/quiet" "$out/loud"

# best of three wall-clock times of a shell command, in seconds
best() {
  local b=999 t
  for _ in 1 2 3; do
    /usr/bin/time -o "$out/time" -f %e sh -c "$1" >/dev/null 2>&1 || true
    t=$(tail -n 1 "$out/time")
    b=$(python3 -c "print(min($b, $t))")
  done
  echo "$b"
}
ratio() { python3 -c "print(f'{$1 / max($2, 0.01):.2f}')"; }

python3 bench/gen_interp.py quiet "$size" >"$out/quiet/komando1"
bytes=$(wc -c <"$out/quiet/komando1")
cd "$out/quiet"
t=$(best "$bin >/dev/null")
w=$(best "wc -w komando1")
/usr/bin/time -o "$out/time" -f %M "$bin" >/dev/null 2>&1 || true
mem=$(tail -n 1 "$out/time")
echo "quiet: $((bytes / 1000000)) MB program"
echo "  tamburk $t s ($(python3 -c "print(f'{$bytes / 1e6 / max($t, 0.01):.0f}')") MB/s), wc -w $w s, ratio $(ratio "$t" "$w") (target <= 1.5)"
echo "  peak memory $((mem / 1024)) MiB (target < 32)"

python3 "$OLDPWD/bench/gen_interp.py" loud 20000 300 >"$out/loud/komando1"
cd "$out/loud"
"$bin" >output || true
obytes=$(wc -c <output)
t=$(best "$bin | cat >/dev/null")
c=$(best "cat output | cat >/dev/null")
echo "loud: 20000 assignments over 300 variables, $((obytes / 1000000)) MB of output"
echo "  tamburk | cat $t s, cat output | cat $c s, ratio $(ratio "$t" "$c") (target <= 2)"
rm -f output
