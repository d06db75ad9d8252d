#!/usr/bin/env bash
# Builds the libFuzzer targets (the `fuzz` preset, clang) and runs each of them for SECONDS
# (default 60), all at once, from its committed seed corpus in fuzz/corpus/<target>/.
# New inputs found go to $BUILD_DIR/corpus/<target>/ (the committed corpus is left as it is);
# a crash, leak or sanitizer report leaves its input in $BUILD_DIR/findings/<target>/ and makes
# the script exit 1. Prints the executions and findings of every target.
#
#   scripts/fuzz.sh            # a minute each, as CI runs it
#   scripts/fuzz.sh 3600       # an hour each
#   BUILD_DIR=build/h8-fuzz scripts/fuzz.sh 30
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-build/fuzz}"
cd "$root"

cmake --preset fuzz -B "$build" >/dev/null
ninja -C "$build" fuzz_settings fuzz_particles fuzz_script fuzz_png fuzz_options >/dev/null

targets=(settings particles script png options)
pids=()
for t in "${targets[@]}"; do
  rm -rf "$build/findings/$t"
  mkdir -p "$build/corpus/$t" "$build/findings/$t"
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$t/" "$build/corpus/$t" "fuzz/corpus/$t" \
    >"$build/findings/$t.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  wait "${pids[$i]}" || true
done
printf '%-10s %14s %9s\n' target executions findings
for t in "${targets[@]}"; do
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/findings/$t.log" | tail -1)"
  found="$(find "$build/findings/$t" -type f | wc -l)"
  printf '%-10s %14s %9s\n' "$t" "${execs:-?}" "$found"
  if [[ "$found" != 0 || -z "$execs" ]]; then
    status=1
    echo "  $t: see $build/findings/$t.log"
  fi
done
exit "$status"
