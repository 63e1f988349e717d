#!/usr/bin/env bash
# Fills DIR with a seed corpus for KIND (velt or interp) drawn from the golden cases and the
# examples. An interpreter seed is the program, two NUL bytes, and its standard input.
# Usage: fuzz/corpus.sh KIND DIR
set -eu
kind=$1
dir=$2
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$dir"
max=65536  # bigger seeds are cut by -max_len anyway
n=0
add() {  # add FILE...: one seed made of the files' bytes
  n=$((n + 1))
  cat "$@" | head -c "$max" > "$dir/seed-$n"
}
case $kind in
  velt)
    for f in "$root"/examples/*.velt "$root"/tests/golden/velt/*/*.velt; do
      [ -f "$f" ] && add "$f"
    done
    ;;
  interp)
    sep=$(mktemp)
    printf '\0\0' > "$sep"
    for d in "$root"/examples/interp "$root"/tests/golden/tamburk/* "$root"/tests/golden/pelvo/*; do
      [ -f "$d/komando1" ] || continue
      if [ -f "$d/stdin" ]; then add "$d/komando1" "$sep" "$d/stdin";
      elif [ -f "$d/input" ]; then add "$d/komando1" "$sep" "$d/input";
      else add "$d/komando1"; fi
    done
    rm -f "$sep"
    ;;
  *) echo "unknown kind: $kind" >&2; exit 2 ;;
esac
