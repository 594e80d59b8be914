#!/bin/bash
# Checks that scripts/case-check answers every case exactly as
# scripts/run-test-case.sh does (output and exit status), and that it answers
# a case that passed in its shared run without the script. This shell stands
# in for CTest: the shared run and the cases are its own children.
# Usage: agrees.sh CASE_CHECK RUN_TEST_CASE
set -uo pipefail
check="$1"; script="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A GoogleTest program in miniature: three cases in its shared run (one
# fails, one is parameterised), one case that the shared run never reaches;
# the shared run exits with FAKE_STATUS.
program="$work/program"
cat >"$program" <<'EOF'
#!/bin/bash
for arg in "$@"; do
  case "$arg" in
    --gtest_list_tests) printf 'A.\n  pass\n  fail\n  late\nP/B.\n  c/0\n'; exit 0 ;;
    --gtest_filter=*) filter="${arg#--gtest_filter=}" ;;
  esac
done
if [ -n "${filter:-}" ]; then
  echo "[ RUN      ] $filter"
  echo "alone: $filter"
  if [ "$filter" = A.fail ]; then echo "[  FAILED  ] $filter (1 ms)"; exit 1; fi
  echo "[       OK ] $filter (1 ms)"
  exit 0
fi
echo "[ RUN      ] A.pass"; echo "[       OK ] A.pass (3 ms)"
echo "[ RUN      ] A.fail"; echo "its own output"; echo "[  FAILED  ] A.fail (2 ms)"
echo "[ RUN      ] P/B.c/0"; echo "[       OK ] P/B.c/0 (1 ms)"
echo "[==========] 3 tests from 2 test suites ran. (6 ms total)"
exit "$FAKE_STATUS"
EOF
chmod +x "$program"
results="$work/results"
failures=0
# scenario STATUS EARLIER: a shared run that exits with STATUS, recorded as
# this run's or (EARLIER=1) as an earlier CTest run's.
scenario() {
  rm -rf "$results"
  FAKE_STATUS="$1" "$script" --shard "$results" "$program" 0 1 >/dev/null
  if [ "$2" = 1 ]; then
    echo "1:1" >"$results/shard-0.run"
  fi
  local name
  for name in A.pass A.fail A.late P/B.c/0 ""; do
    local args=(--results "$results" "$program" "--gtest_filter=$name" --gtest_also_run_disabled_tests)
    "$script" "${args[@]}" >"$work/by-script" 2>&1
    local by_script=$?
    "$check" "$script" "${args[@]}" >"$work/by-check" 2>&1
    local by_check=$?
    if [ "$by_script" != "$by_check" ] || ! cmp -s "$work/by-script" "$work/by-check"; then
      echo "shared run status $1, earlier run $2, case '$name': the script gave $by_script, the checker $by_check"
      diff "$work/by-script" "$work/by-check" | sed 's/^/  /'
      failures=$((failures + 1))
    fi
  done
  for args in "--gtest_list_tests" "--gtest_filter=A.pass --gtest_list_tests"; do
    # shellcheck disable=SC2086
    "$script" --results "$results" "$program" $args >"$work/by-script" 2>&1
    local by_script=$?
    # shellcheck disable=SC2086
    "$check" "$script" --results "$results" "$program" $args >"$work/by-check" 2>&1
    local by_check=$?
    if [ "$by_script" != "$by_check" ] || ! cmp -s "$work/by-script" "$work/by-check"; then
      echo "shared run status $1, earlier run $2, listing ($args): the script gave $by_script, the checker $by_check"
      failures=$((failures + 1))
    fi
  done
}
scenario 0 0
scenario 1 0
scenario 0 1
# The passed cases of a shared run that ended well are the checker's own.
scenario 0 0
for name in A.pass P/B.c/0; do
  if ! "$check" "$work/no-script" --results "$results" "$program" "--gtest_filter=$name" >"$work/by-check" 2>&1 ||
    ! grep -qx "\[       OK \] $name (in shared run $results/shard-0.log)" "$work/by-check"; then
    echo "the checker did not answer the passed case $name itself:"
    sed 's/^/  /' "$work/by-check"
    failures=$((failures + 1))
  fi
done
if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "the checker and the script agree"
