#!/usr/bin/env bash
# The closing table of `make bench` keeps every GOAL line of a log, one that follows a colour
# reset of the benchmark library's console output too, and counts the goals missed.
set -euo pipefail
table=${1:?usage: bench_table_check.sh BENCH_TABLE_SCRIPT}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
printf '%b' \
  '== build/bench/bench_physics_lines\n' \
  '\033[0;32mBM_RestingEngineStep/iterations:1000 \033[m\033[0;33m 25.1 us\033[m\n' \
  '\033[mGOAL resting lines | goal <= 1.2 x | measured 1.03 x | ratio 0.86 | met\n' \
  'GOAL plain line | goal <= 0 allocs | measured 2 allocs | ratio inf | MISSED\n' > "$log"
out=$(bash "$table" "$log")
fail() {
  printf '%s\n--- table:\n%s\n' "$1" "$out"
  exit 1
}
grep -q '^resting lines .*1.03 x.*met$' <<<"$out" || fail "the goal after a colour reset is missing"
grep -q '^plain line .*MISSED$' <<<"$out" || fail "the plain goal is missing"
grep -q '^1 goal(s) missed$' <<<"$out" || fail "the count of missed goals is wrong"
