# Sourced by the scripts that run a golden case (run_case.sh, ../wasm/steps_same.sh).
# stage_case CASE_DIR DIR: copies the case's input files into DIR (all but what describes the
# case: see run_case.sh), and sets `args` to its arguments and `input` to its standard input.
stage_case() {
  local case_dir=$1 dir=$2 f
  for f in "$case_dir"/*; do
    [ -e "$f" ] || continue
    case $(basename "$f") in
      args | stdin | setup | ulimit | stdout | expected_*) ;;
      *) cp -R "$f" "$dir/" ;;
    esac
  done
  args=()
  [ -f "$case_dir/args" ] && mapfile -t args < "$case_dir/args"
  input=/dev/null
  [ -f "$case_dir/stdin" ] && input=$case_dir/stdin
}
