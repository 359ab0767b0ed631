#!/usr/bin/env bash
# The closing table of `make bench`: every GOAL line the benchmark programs printed,
#   GOAL <name> | goal <= G unit | measured M unit | ratio R | met
# as one row each, and a count of the goals missed.
set -euo pipefail
log=${1:?usage: bench-table.sh BENCH_LOG}
# The benchmark library may colour its console lines; a colour reset can come just before a GOAL.
sed 's/\x1b\[[0-9;]*m//g' "$log" | grep '^GOAL ' | awk -F ' [|] ' '
  BEGIN { printf "\n%-64s %-18s %-18s %-7s %s\n", "goal", "bound", "measured", "ratio", ""; missed = 0 }
  {
    name = substr($1, 6); bound = $2; sub(/^goal /, "", bound); measured = $3; sub(/^measured /, "", measured)
    ratio = $4; sub(/^ratio /, "", ratio)
    if ($5 != "met") missed++
    printf "%-64s %-18s %-18s %-7s %s\n", name, bound, measured, ratio, $5
  }
  END { printf "%d goal(s) missed\n", missed }'
