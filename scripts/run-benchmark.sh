#!/usr/bin/env bash
# Runs a Google Benchmark program as a quick check: every benchmark once, at
# its first (smallest) argument, with no time measured against anything.
# Usage: run-benchmark.sh PROGRAM
set -euo pipefail
program="$1"
# Benchmarks that fix their own iteration count run once too.
export CELVANE_BENCHMARK_ONCE=1
# The settings, documents and temporary files a benchmark writes stay in a
# folder of this run's own, as the test programs' do, not in the user's.
own="$(mktemp -d)"
trap 'rm -rf "$own"' EXIT
export XDG_CONFIG_HOME="$own/config" XDG_CONFIG_DIRS="$own/machine" XDG_DATA_HOME="$own/data"
export XDG_RUNTIME_DIR="$own/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CONFIG_DIRS" "$XDG_DATA_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
for folder in DESKTOP DOCUMENTS PICTURES MUSIC VIDEOS DOWNLOAD; do
  mkdir -p "$own/$folder"
  printf 'XDG_%s_DIR="%s"\n' "$folder" "$own/$folder"
done >"$XDG_CONFIG_HOME/user-dirs.dirs"
# The program's list of benchmarks is kept beside it until the program is
# built again, so that a rerun starts each program once, not twice.
list="$program.benchmark-list"
if [ -s "$list" ] && [ "$list" -nt "$program" ]; then
  names="$(cat "$list")"
else
  names="$("$program" --benchmark_list_tests=true)"
  fresh="$(mktemp "$list.XXXXXX")"
  printf '%s\n' "$names" >"$fresh"
  mv -f "$fresh" "$list"
fi
# The first listed instance of each benchmark: its smallest argument.
filter="$(awk -F/ '!seen[$1]++ { gsub(/[][().*+?^$|\\{}]/, "\\\\&"); print }' <<<"$names" | paste -sd'|')"
if [ -z "$filter" ]; then
  echo "$program lists no benchmarks" >&2
  exit 1
fi
# A benchmark that stops with an error (SkipWithError) fails the check.
log="$own/log"
status=0
"$program" "--benchmark_filter=^($filter)\$" --benchmark_min_time=0.000001 2>&1 | tee "$log" || status=$?
if [ "$status" -eq 0 ] && grep -q "ERROR OCCURRED" "$log"; then
  echo "a benchmark of $program stopped with an error" >&2
  status=1
fi
exit "$status"
