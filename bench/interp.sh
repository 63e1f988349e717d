#!/usr/bin/env bash
# Throughput, memory and growth of the interpreter (tamburk) against wc -w and cat.
#   quiet:    programs that print little, airy (indented, commented) and dense (one short
#             statement per line), against `wc -w` on the same file; peak memory under
#             32 MiB; 10 x the input at most 11 x the time.
#   loud:     many assignments over a few hundred variables, every look-up listing the
#             store, against `cat` copying the same output through a pipe.
#   distinct: assignments to as many distinct variables and no look-up, against `cat`
#             copying the output through a pipe: at most 3 x (an assignment records its
#             tokens in a list and lists them, which alone takes about 2 x, see
#             docs/performance.md); 10 x the variables at most 11 x the time.
#             For the largest, also a program that does only the bare work and prints the
#             same output (bench/floor_distinct.cpp): reading and printing, then that and
#             keeping the variables under an index; and tamburk on a program of the same
#             size and output whose assignments go to a handful of variables, which is
#             the language's work without the store's growth.
#   terms:    one assignment of a long sum 1 + 1 + ...: peak memory at most 100 x the
#             program's size; 10 x the terms at most 11 x the time.
# Usage: bench/interp.sh [SIZE_MB] [ASSIGNMENTS] [VARIABLES] [DISTINCT] [TERMS]
#        (default 100 20000 300 1000000 2000000; the growth runs use a tenth of each size)
# Times are the best of three runs; data and outputs go to bench/out/.
set -eu
cd "$(dirname "$0")/.."
size=${1:-100}
assigns=${2:-20000}
vars=${3:-300}
distinct=${4:-1000000}
terms=${5:-2000000}
out=$PWD/bench/out/interp
mkdir -p "$out"
cmake --preset release >/dev/null
cmake --build --preset release --target tamburk floor_distinct >/dev/null
tamburk=$PWD/build/release/interp/tamburk
# A program that does only the distinct program's bare work, for the floor under its ratio.
floor_distinct=$PWD/build/release/bench/floor_distinct
. bench/lib.sh
grow_limit() { awk -v s="$1" 'BEGIN { print s * 1.1 }'; }

echo "== programs that print little $(load)"
printf '  %-6s %6s %9s %7s %8s %8s %9s\n' kind size tamburk_s MB/s wc_s ratio rss_MiB
for kind in quiet dense; do
  declare -A took=()
  for mb in $(( size / 10 )) "$size"; do
    d=$out/$kind-$mb
    mkdir -p "$d"
    [ -f "$d/komando1" ] || python3 bench/gen_interp.py "$kind" "$mb" > "$d/komando1"
    bytes=$(stat -c %s "$d/komando1")
    cd "$d"
    tt=$(best "$tamburk > /dev/null")
    tw=$(best "wc -w komando1 > /dev/null")
    rss=$(peak_mib "$tamburk")
    cd - > /dev/null
    took[$mb]=$tt
    r=$(ratio "$tt" "$tw")
    printf '  %-6s %4sMB %9s %7s %8s %8s %9s' "$kind" "$mb" "$tt" \
      "$(awk -v b="$bytes" -v t="$tt" 'BEGIN { printf "%.0f", b / 1e6 / t }')" "$tw" "$r" "$rss"
    if [ "$mb" = "$size" ]; then
      echo "   target ratio <= 1.0: $(check "$r" 1.0), memory < 32 MiB: $(check "$rss" 31.99)"
    else
      echo
    fi
  done
  g=$(ratio "${took[$size]}" "${took[$(( size / 10 ))]}")
  echo "  $kind growth: 10x the input, $g x the time (target <= 11: $(check "$g" 11))"
done

echo "== a program that prints a lot $(load)"
d=$out/loud
mkdir -p "$d"
python3 bench/gen_interp.py loud "$assigns" "$vars" > "$d/komando1"
cd "$d"
"$tamburk" > output || true
obytes=$(stat -c %s output)
tt=$(best "$tamburk | cat > /dev/null")
tc=$(best "cat output | cat > /dev/null")
rm -f output
cd - > /dev/null
echo "  $assigns assignments over $vars variables, $(mb "$obytes") MB of output:" \
  "tamburk | cat $tt s, cat | cat $tc s, ratio $(ratio "$tt" "$tc") (target <= 2: $(check "$(ratio "$tt" "$tc")" 2))"

echo "== assignments to distinct variables, no look-up $(load)"
printf '  %9s %8s %10s %9s %8s %8s %9s\n' variables prog_MB output_MB tamburk_s cat_s ratio rss_MiB
declare -A took=() mem=()
for n in $(( distinct / 10 )) "$distinct"; do
  d=$out/distinct-$n
  mkdir -p "$d"
  [ -f "$d/komando1" ] || python3 bench/gen_interp.py distinct "$n" > "$d/komando1"
  if [ "$n" = "$distinct" ]; then
    mkdir -p "$out/few-$n"
    [ -f "$out/few-$n/komando1" ] || python3 bench/gen_interp.py few "$n" > "$out/few-$n/komando1"
  fi
  cd "$d"
  "$tamburk" > output || true
  obytes=$(stat -c %s output)
  tt=$(best "$tamburk | cat > /dev/null")
  tc=$(best "cat output | cat > /dev/null")
  rss=$(peak_mib "$tamburk")
  floor= printing= few=
  if [ "$n" = "$distinct" ] && "$floor_distinct" | cmp -s - output &&
    "$floor_distinct" --print-only | cmp -s - output; then
    floor=$(best "$floor_distinct | cat > /dev/null")
    printing=$(best "$floor_distinct --print-only | cat > /dev/null")
  fi
  if [ "$n" = "$distinct" ] && (cd "$out/few-$n" && "$tamburk" | cmp -s - "$d/output"); then
    few=$(cd "$out/few-$n" && best "$tamburk | cat > /dev/null")
  fi
  rm -f output
  cd - > /dev/null
  took[$n]=$tt
  mem[$n]=$rss
  r=$(ratio "$tt" "$tc")
  printf '  %9s %8s %10s %9s %8s %8s %9s' "$n" "$(mb "$(stat -c %s "$d/komando1")")" "$(mb "$obytes")" \
    "$tt" "$tc" "$r" "$rss"
  if [ "$n" = "$distinct" ]; then echo "   target ratio <= 3: $(check "$r" 3)"; else echo; fi
  if [ -n "$floor" ]; then
    echo "  bare work, same output (bench/floor_distinct.cpp): reading and printing only" \
      "$printing s, ratio $(ratio "$printing" "$tc"); keeping the variables under an index" \
      "$floor s, ratio $(ratio "$floor" "$tc")"
  fi
  if [ -n "$few" ]; then
    echo "  tamburk, same size and output, a handful of variables (gen_interp.py few):" \
      "$few s, ratio $(ratio "$few" "$tc"); the store of $n variables adds" \
      "$(awk -v a="$tt" -v b="$few" 'BEGIN { printf "%.3f", a - b }') s"
  fi
done
g=$(ratio "${took[$distinct]}" "${took[$(( distinct / 10 ))]}")
echo "  growth: 10x the variables, $g x the time (target <= 11: $(check "$g" 11))," \
  "$(ratio "${mem[$distinct]}" "${mem[$(( distinct / 10 ))]}") x the memory"

echo "== one expression of many terms $(load)"
printf '  %9s %8s %9s %9s %10s\n' terms prog_MB tamburk_s rss_MiB rss/prog
declare -A took=()
for n in $(( terms / 10 )) "$terms"; do
  d=$out/terms-$n
  mkdir -p "$d"
  [ -f "$d/komando1" ] || python3 bench/gen_interp.py terms "$n" > "$d/komando1"
  bytes=$(stat -c %s "$d/komando1")
  cd "$d"
  tt=$(best "$tamburk > /dev/null")
  rss=$(peak_mib "$tamburk")
  cd - > /dev/null
  took[$n]=$tt
  per=$(awk -v r="$rss" -v b="$bytes" 'BEGIN { printf "%.1f", r * 1048576 / b }')
  printf '  %9s %8s %9s %9s %10s' "$n" "$(mb "$bytes")" "$tt" "$rss" "$per"
  if [ "$n" = "$terms" ]; then echo "   target <= 100: $(check "$per" 100)"; else echo; fi
done
g=$(ratio "${took[$terms]}" "${took[$(( terms / 10 ))]}")
echo "  growth: 10x the terms, $g x the time (target <= 11: $(check "$g" 11))"
