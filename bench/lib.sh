# Shared by the benchmark scripts: timing and comparison helpers.

# Best wall time of three runs of a shell command, in seconds.
best() {
  local b= s e t
  for _ in 1 2 3; do
    s=$(date +%s%N)
    bash -c "$1"
    e=$(date +%s%N)
    t=$(( e - s ))
    if [ -z "$b" ] || [ "$t" -lt "$b" ]; then b=$t; fi
  done
  awk -v ns="$b" 'BEGIN { printf "%.3f", ns / 1e9 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
check() { if awk -v v="$1" -v m="$2" 'BEGIN { exit !(v <= m) }'; then echo ok; else echo FAIL; fi; }
mb() { awk -v b="$1" 'BEGIN { printf "%.1f", b / 1e6 }'; }
# Peak resident memory of a command, in MiB.
peak_mib() {
  local f k
  f=$(mktemp)
  /usr/bin/time -o "$f" -f '%M' bash -c "exec $1" > /dev/null 2>&1 || true
  k=$(tail -n 1 "$f")
  rm -f "$f"
  awk -v k="$k" 'BEGIN { printf "%.1f", k / 1024 }'
}
# The machine is shared: say how busy it was, since wall times suffer first.
load() { echo "(load average $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores)"; }
