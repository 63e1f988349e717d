#!/usr/bin/env bash
# What a user gets from `cmake --install` and from the Debian package: installs the optimised
# build under another prefix into a temporary DESTDIR, runs the installed programs against the
# build tree's on the installed examples and guides, lints and renders the manual pages, then
# builds the package and looks inside it.
#
# Usage: tests/install/check.sh [BUILD_DIR]   (default build/release, already built)
set -u
cd "$(dirname "$0")/../.."
build=${1:-build/release}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

programs=(velt tamburk pelvo steps)
prefix=/opt/languages
root=$work/root
inst=$root$prefix
doc=$inst/share/doc/languages
man1=$inst/share/man/man1

passed=0
failed=0
# check NAME COMMAND...: one named check; its output is shown only when it fails.
check() {
  local name=$1
  shift
  if "$@" >"$work/log" 2>&1; then
    passed=$((passed + 1))
    echo "ok   $name"
  else
    failed=$((failed + 1))
    echo "FAIL $name"
    head -n 60 "$work/log" | sed 's/^/     /'
  fi
}

install_to_destdir() {
  DESTDIR=$root cmake --install "$build" --prefix "$prefix"
}

installed_layout() {
  local missing=0 f
  for f in "${programs[@]}"; do
    [ -x "$inst/bin/$f" ] || { echo "no program bin/$f"; missing=1; }
    [ -f "$man1/$f.1" ] || { echo "no manual page share/man/man1/$f.1"; missing=1; }
  done
  for f in guide-velt.md guide-interp.md examples/factorial.velt examples/functions.velt \
           examples/interp/komando1 examples/interp/input; do
    [ -f "$doc/$f" ] || { echo "no share/doc/languages/$f"; missing=1; }
  done
  # Nothing may land outside the prefix.
  if find "$root" -mindepth 1 -maxdepth 1 ! -name opt | grep .; then missing=1; fi
  return $missing
}

# same_run EXPECT_STATUS DIR STDIN ARGS...: the installed program and the build tree's print
# the same and end with the same status, the one expected.
same_run() {
  local expect=$1 dir=$2 input=$3 program=$4
  shift 4
  local built
  case $program in
    velt) built=$PWD/$build/checker/velt ;;
    *) built=$PWD/$build/interp/$program ;;
  esac
  (cd "$dir" && "$inst/bin/$program" "$@" <"$input" >"$work/installed.out")
  local s1=$?
  (cd "$dir" && "$built" "$@" <"$input" >"$work/built.out")
  local s2=$?
  [ "$s1" = "$expect" ] || { echo "installed $program: status $s1, expected $expect"; return 1; }
  [ "$s2" = "$expect" ] || { echo "built $program: status $s2, expected $expect"; return 1; }
  [ -s "$work/installed.out" ] || { echo "installed $program printed nothing"; return 1; }
  cmp "$work/installed.out" "$work/built.out" || return 1
}

interp_example() {
  local program=$1
  cp -R "$doc/examples/interp" "$work/$program-run"
  same_run 1 "$work/$program-run" "$work/$program-run/input" "$program" || return 1
  grep -q 'Konec souboru\.$' "$work/installed.out" ||
    { echo "$program did not run the example to its end"; return 1; }
}

# A page lints clean in both groff (tbl included) and mandoc, and man renders it without a
# warning, with every section a reader looks for, within 80 columns.
man_page() {
  local page=$1 sections=$2 ok=0 out
  out=$(groff -t -man -ww -z "$page" 2>&1) || ok=1
  [ -z "$out" ] || { echo "groff: $out"; ok=1; }
  out=$(mandoc -T lint "$page" 2>&1) || ok=1
  [ -z "$out" ] || { echo "mandoc: $out"; ok=1; }
  LC_ALL=C.UTF-8 MANWIDTH=80 MANPAGER=cat PAGER=cat man --warnings -l "$page" \
    >"$work/page.txt" 2>"$work/page.err" || ok=1
  [ -s "$work/page.err" ] && { echo "man:"; cat "$work/page.err"; ok=1; }
  local section
  IFS=, read -ra wanted <<<"$sections"
  for section in "${wanted[@]}"; do
    grep -qx "$section" "$work/page.txt" || { echo "no section $section"; ok=1; }
  done
  out=$(LC_ALL=C.UTF-8 grep -E '^.{81}' "$work/page.txt")
  [ -z "$out" ] || { echo "lines wider than 80 columns:"; echo "$out"; ok=1; }
  return $ok
}

# pelvo's page repeats tamburk's description of the language; the two must not drift apart.
same_language_section() {
  local a b
  a=$(sed -n '/^\.SH THE LANGUAGE/,/^\.SH FILES/p' "$man1/tamburk.1")
  b=$(sed -n '/^\.SH THE LANGUAGE/,/^\.SH FILES/p' "$man1/pelvo.1")
  [ -n "$a" ] && [ "$a" = "$b" ] || { diff <(echo "$a") <(echo "$b"); return 1; }
}

build_package() {
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" &&
    ls "$work"/pkg/*.deb
}

package_contents() {
  local deb listing missing=0 f
  deb=$(ls "$work"/pkg/*.deb) || return 1
  listing=$(dpkg-deb -c "$deb") || return 1
  for f in "${programs[@]/#/usr/bin/}" "${programs[@]/#/usr/share/man/man1/}" \
           usr/share/doc/languages/guide-velt.md usr/share/doc/languages/guide-interp.md \
           usr/share/doc/languages/examples/factorial.velt; do
    case $f in usr/share/man/*) f=$f.1 ;; esac
    grep -q " \./$f\$" <<<"$listing" || { echo "not in the package: /$f"; missing=1; }
  done
  [ $missing = 0 ] || echo "$listing"
  return $missing
}

package_control() {
  local deb depends version description th
  deb=$(ls "$work"/pkg/*.deb) || return 1
  depends=$(dpkg-deb -f "$deb" Depends)
  version=$(dpkg-deb -f "$deb" Version)
  description=$(dpkg-deb -f "$deb" Description)
  echo "Depends: $depends"
  echo "Version: $version"
  # Computed dependencies name at least the C library the programs link against.
  grep -q 'libc6 (>=' <<<"$depends" || { echo "dependencies were not computed"; return 1; }
  grep -q 'shunting-yard' <<<"$description" || { echo "no long description"; return 1; }
  # The manual pages' footers carry the same version as the package.
  for page in "${programs[@]}"; do
    th=$(grep '^\.TH' "docs/man/$page.1")
    grep -q "\"languages $version\"" <<<"$th" || { echo "$page.1: $th"; return 1; }
  done
}

check "cmake --install with DESTDIR and a prefix" install_to_destdir
check "installed layout" installed_layout
check "installed velt = built velt on factorial.velt" \
  same_run 0 "$doc/examples" /dev/null velt factorial.velt
check "installed velt --debug = built velt on functions.velt" \
  same_run 0 "$doc/examples" /dev/null velt --debug functions.velt
check "installed tamburk = built tamburk on examples/interp" interp_example tamburk
check "installed pelvo = built pelvo on examples/interp" interp_example pelvo
check "installed guides' examples with the installed programs" \
  python3 tests/install/guides.py --path "$inst/bin" "$doc/guide-velt.md" "$doc/guide-interp.md"
check "velt.1 lints and renders" man_page "$man1/velt.1" \
  "NAME,SYNOPSIS,DESCRIPTION,THE LANGUAGE,OPTIONS,EXIT STATUS,EXAMPLES,LIMITS,SEE ALSO"
for page in tamburk pelvo; do
  check "$page.1 lints and renders" man_page "$man1/$page.1" \
    "NAME,SYNOPSIS,DESCRIPTION,THE LANGUAGE,FILES,EXIT STATUS,EXAMPLES,LIMITS,SEE ALSO"
done
check "steps.1 lints and renders" man_page "$man1/steps.1" \
  "NAME,SYNOPSIS,DESCRIPTION,EXIT STATUS,EXAMPLES,SEE ALSO"
check "tamburk.1 and pelvo.1 describe the language alike" same_language_section
check "cpack -G DEB" build_package
check "package holds the programs, manual pages and guides" package_contents
check "package version, description and computed dependencies" package_control

echo "install checks: $passed passed, $failed failed"
[ "$failed" = 0 ]
