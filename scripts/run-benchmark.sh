#!/usr/bin/env bash
# Runs a Google Benchmark program as a quick check: every benchmark once, at
# its first (smallest) argument, with no time measured against anything.
# Usage: run-benchmark.sh PROGRAM
set -euo pipefail
program="$1"
names="$("$program" --benchmark_list_tests=true)"
# The first listed instance of each benchmark: its smallest argument.
filter="$(awk -F/ '!seen[$1]++ { gsub(/[][().*+?^$|\\{}]/, "\\\\&"); print }' <<<"$names" | paste -sd'|')"
if [ -z "$filter" ]; then
  echo "no benchmarks in $program"
  exit 0
fi
exec "$program" "--benchmark_filter=^($filter)\$" --benchmark_min_time=0.000001
