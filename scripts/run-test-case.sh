#!/bin/bash
# Runs the GoogleTest cases of one test program for CTest without starting
# the sanitized program once per case: its start and exit (loading the
# libraries, the sanitizer runtime, the leak check) cost far more than most
# cases. Each program runs in a few shared runs (shards) set up before its
# cases; a case that passed in a shared run of this same CTest run reports
# so. Any other case (failed, skipped, not reached, or its shard ended badly,
# a leak or crash at exit included) runs alone in its own process, as it
# would without the shared runs, so that its failure and its sanitizer
# report are its own.
#
# Usage (set up by cmake/Celvane.cmake):
#   run-test-case.sh --results DIR PROGRAM --gtest_filter=CASE ...  one case
#   run-test-case.sh --results DIR PROGRAM --gtest_list_tests       discovery
#   run-test-case.sh --shard DIR PROGRAM INDEX COUNT                one shared run
set -uo pipefail

# The CTest run that started this process: its pid and start time, so that
# results of an earlier run (or of a program rebuilt since) are never taken.
# Builtins only: a case that passed costs one shell and no other process.
run_id() {
  local stat fields
  read -r stat <"/proc/$PPID/stat" || return 0
  # Fields after the command name, which is in parentheses.
  read -r -a fields <<<"${stat##*) }"
  id="$PPID:${fields[19]}"
}

if [ "$1" = "--shard" ]; then
  dir="$2"; program="$3"; index="$4"; count="$5"
  mkdir -p "$dir"
  log="$dir/shard-$index.log"
  rm -f "$dir/shard-$index.passed" "$dir/shard-$index.run"
  GTEST_TOTAL_SHARDS="$count" GTEST_SHARD_INDEX="$index" "$program" --gtest_brief=0 >"$log" 2>&1
  status=$?
  echo "shared run $index of $count of $(basename "$program"): exit status $status (log: $log)"
  if [ "$status" -eq 0 ]; then
    # A case's own output may leave a line open before gtest's marker.
    sed -n 's/^.*\[       OK \] \([^ ]*\) (.*$/\1/p' "$log" >"$dir/shard-$index.passed"
    id=""
    run_id
    echo "$id" >"$dir/shard-$index.run"
  fi
  # The cases report; a bad shared run only sends them to run alone.
  exit 0
fi

dir="$2"; program="$3"; shift 3
name=""
for arg in "$@"; do
  case "$arg" in
    --gtest_filter=*) name="${arg#--gtest_filter=}" ;;
    --gtest_list_tests) name="" ; break ;;
  esac
done
if [ -n "$name" ]; then
  id=""
  run_id
  for run in "$dir"/shard-*.run; do
    recorded=""
    [ -f "$run" ] && read -r recorded <"$run"
    [ "$recorded" = "$id" ] || continue
    mapfile -t passed <"${run%.run}.passed"
    for passed_name in "${passed[@]}"; do
      if [ "$passed_name" = "$name" ]; then
        echo "[       OK ] $name (in shared run ${run%.run}.log)"
        exit 0
      fi
    done
  done
fi
exec "$program" "$@"
