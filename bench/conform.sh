#!/usr/bin/env bash
# Speed of the conformance kit against our own programs: generated programs per second per
# core, for each program. One kit runs on one core, and the candidate it starts runs while the
# kit waits, so the figure is programs per CPU second (the kit's and the candidate's, user and
# system) as well as per wall second. Target: at least 200 programs per second per core.
#   bench/conform.sh          2000 programs per program
#   bench/conform.sh 10000    as many as that
set -eu
cd "$(dirname "$0")/.."
n=${1:-2000}
cmake --preset release >/dev/null
cmake --build --preset release --target conform velt tamburk pelvo >/dev/null
b=build/release
. bench/lib.sh

echo "== $n generated programs each, no golden suite $(load)"
printf '%-14s %8s %8s %10s %10s %s\n' program wall_s cpu_s per_wall_s per_cpu_s target
for run in "velt checker/velt" "velt checker/velt --debug" "tamburk interp/tamburk" \
           "pelvo interp/pelvo"; do
  set -- $run
  name=$1
  [ $# -eq 3 ] && name="$1 --debug"
  f=$(mktemp)
  # %e wall, %U + %S the CPU of the kit and of every candidate run it waited for.
  /usr/bin/time -o "$f" -f '%e %U %S' "$b/conform/conform" "$1" "$b/$2" ${3:+"$3"} -n "$n" \
    --no-suite > /dev/null
  read -r wall user sys < <(tail -n 1 "$f")
  rm -f "$f"
  cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }')
  per_wall=$(awk -v n="$n" -v t="$wall" 'BEGIN { printf "%.0f", n / t }')
  per_cpu=$(awk -v n="$n" -v t="$cpu" 'BEGIN { printf "%.0f", n / t }')
  ok=$(awk -v v="$per_cpu" 'BEGIN { print (v >= 200 ? "ok" : "FAIL") }')
  printf '%-14s %8s %8s %10s %10s %s\n' "$name" "$wall" "$cpu" "$per_wall" "$per_cpu" "$ok"
done
