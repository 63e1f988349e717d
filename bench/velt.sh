#!/usr/bin/env bash
# Throughput, memory and growth of velt against wc -w and cat on the same data.
#   bench/velt.sh                   sizes 10 and 100 MB, 3000 and 6000 assignments, 20000 names
#   bench/velt.sh 1 10 1000 2000    quick run with smaller data
# Programs that feed nothing to the shunting-yard come in two kinds: airy (indented, with
# comments) and dense (one short statement per line); velt takes at most 0.6 x the time of
# `wc -w` on them and at most the file's size + 32 MiB of memory, and 10 x the input takes
# at most 11 x the time. Times are the best of three runs; data and outputs go to bench/out/.
set -eu
cd "$(dirname "$0")/.."
small=${1:-10}
big=${2:-100}
assigns=${3:-3000}
names=${4:-20000}
out=bench/out/velt
mkdir -p "$out"
cmake --preset release >/dev/null
cmake --build --preset release --target velt >/dev/null
velt=build/release/checker/velt

. bench/lib.sh

echo "== statements that feed nothing to the shunting-yard $(load)"
printf '%6s %8s %9s %8s %9s %8s %8s %8s %s\n' kind size velt_s MB/s rss_MiB wc_s cat_s velt/wc memory
for kind in quiet dense; do
  declare -A took=()
  for mb in "$small" "$big"; do
    f=$out/$kind-$mb.velt
    [ -f "$f" ] || python3 bench/gen_velt.py "$kind" "$mb" "$f"
    bytes=$(stat -c %s "$f")
    tv=$(best "$velt $f > /dev/null")
    tw=$(best "wc -w $f > /dev/null")
    tc=$(best "cat $f > /dev/null")
    rss_mib=$(peak_mib "$velt $f")
    limit_mib=$(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 1048576 + 32 }')
    took[$mb]=$tv
    printf '%6s %6sMB %9s %8s %9s %8s %8s %8s %s\n' "$kind" "$mb" "$tv" \
      "$(awk -v b="$bytes" -v t="$tv" 'BEGIN { printf "%.0f", b / 1e6 / t }')" "$rss_mib" "$tw" "$tc" \
      "$(ratio "$tv" "$tw")" "<= $limit_mib MiB $(check "$rss_mib" "$limit_mib")"
    # The target is on the large program; at the small size the start of a process weighs.
    if [ "$mb" = "$big" ]; then
      echo "                target velt/wc <= 0.6: $(check "$(ratio "$tv" "$tw")" 0.6)"
    fi
  done
  grow=$(ratio "${took[$big]}" "${took[$small]}")
  scale=$(ratio "$big" "$small")
  echo "  $kind growth: ${big}MB/${small}MB input = ${scale}x, time = ${grow}x" \
    "(target <= $(awk -v s="$scale" 'BEGIN { printf "%.1f", s * 1.1 }')x:" \
    "$(check "$grow" "$(awk -v s="$scale" 'BEGIN { print s * 1.1 }')"))"
done

echo "== assignments: output grows with the square of their number $(load)"
printf '%8s %10s %9s %9s %10s\n' count output_MB velt_s cat_s velt/cat
for n in "$assigns" $(( assigns * 2 )); do
  f=$out/assign-$n.velt
  [ -f "$f" ] || python3 bench/gen_velt.py assign "$n" "$f"
  "$velt" "$f" > "$out/assign-$n.out"
  size=$(stat -c %s "$out/assign-$n.out")
  tv=$(best "$velt $f | cat > /dev/null")
  tc=$(best "cat $out/assign-$n.out | cat > /dev/null")
  rm -f "$out/assign-$n.out"
  printf '%8s %10s %9s %9s %10s %s\n' "$n" "$(mb "$size")" \
    "$tv" "$tc" "$(ratio "$tv" "$tc")" "target <= 2: $(check "$(ratio "$tv" "$tc")" 2)"
done

# Every assignment finds its variable's record: with an index, as fast for many names as for
# one; a search from the start of the table would make the distinct program quadratic.
echo "== assignments to distinct variables against one variable $(load)"
printf '%8s %11s %9s %9s\n' count variables velt_s ratio
declare -A named=()
for kind in one distinct; do
  f=$out/$kind-$names.velt
  [ -f "$f" ] || python3 bench/gen_velt.py "$kind" "$names" "$f"
  named[$kind]=$(best "$velt $f > /dev/null")
done
printf '%8s %11s %9s\n' "$names" 1 "${named[one]}"
r=$(ratio "${named[distinct]}" "${named[one]}")
printf '%8s %11s %9s %9s %s\n' "$names" "$names" "${named[distinct]}" "$r" \
  "target distinct/one <= 2: $(check "$r" 2)"
