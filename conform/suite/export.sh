#!/bin/sh
# export.sh GOLDEN_DIR OUT_DIR: the golden cases as the portable suite. Each case becomes a
# folder OUT_DIR/PROGRAM/CASE holding its input files, args, stdin, expected_status and
# expected_stdout (or expected_stdout_tail); what a case's setup script generates is generated
# here, so that the suite needs nothing to run but a shell. Left out: cases that test how a
# program meets its own resources (a closed or full standard output, a memory limit), and
# cases whose inputs come to more than 4 MB.
set -eu
golden=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
tmp=$out.new
rm -rf "$tmp"
mkdir -p "$tmp"
cp "$here/run.sh" "$tmp/run.sh"
left_out=0
for program in velt tamburk pelvo; do
  [ -d "$golden/$program" ] || continue
  mkdir "$tmp/$program"
  for dir in "$golden/$program"/*/; do
    dir=${dir%/}
    name=${dir##*/}
    if [ -e "$dir/stdout" ] || [ -e "$dir/ulimit" ]; then
      left_out=$((left_out + 1))
      continue
    fi
    dest=$tmp/$program/$name
    mkdir "$dest"
    for f in "$dir"/*; do
      case ${f##*/} in
        setup | expected_stderr) ;;
        *) cp -RP "$f" "$dest/" ;;
      esac
    done
    if [ -x "$dir/setup" ]; then
      (cd "$dest" && "$dir/setup") >/dev/null
    fi
    if [ "$(du -sk "$dest" | cut -f1)" -gt 4096 ]; then
      rm -rf "$dest"
      left_out=$((left_out + 1))
    fi
  done
done
echo "$left_out golden cases left out of the portable suite" > "$tmp/LEFT_OUT"
rm -rf "$out"
mv "$tmp" "$out"
