#!/bin/bash
# Checks the check that reports every case (scripts/run-test-case.sh --check
# DIR PROGRAM --cases) against a GoogleTest program in miniature: its report
# and exit status for each scenario below. This shell stands in for CTest:
# the shared runs and the check are its own children.
# Usage: reports-every-case.sh RUN_TEST_CASE
set -uo pipefail
script="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
unset CELVANE_CASE_TIMES CELVANE_CASES_TOGETHER CELVANE_OWN_DISPLAY
# The program lists four cases (one parameterised). A shared run runs the
# cases FAKE_RUN names, each as NAME=OUTCOME (ok; fail; skip; crash: the
# run ends there; leak: it passes, and the run leaks at exit); FAKE_RUN=none
# is a run that never reaches GoogleTest. A case run alone ends as
# FAKE_ALONE says (ok unless named; none: it never runs). With FAKE_TOOL set
# the program is no GoogleTest program at all.
program="$work/program"
cat >"$program" <<'EOF'
#!/bin/bash
if [ -n "${FAKE_TOOL:-}" ]; then echo "usage: program FILE"; exit 0; fi
filter=""
for arg in "$@"; do
  case "$arg" in
    --gtest_list_tests) printf 'A.\n  one\n  two\n  three\nP/B.\n  c/0  # GetParam() = 1\n'; exit 0 ;;
    --gtest_filter=*) filter="${arg#--gtest_filter=}" ;;
  esac
done
failed=()
leaked=""
run_case() {
  echo "[ RUN      ] $1"
  echo "$3: $1"
  case "$2" in
    ok) echo "[       OK ] $1 (1 ms)" ;;
    leak) echo "[       OK ] $1 (1 ms)"; leaked=1 ;;
    fail) echo "[  FAILED  ] $1 (1 ms)"; failed+=("$1") ;;
    skip) echo "[  SKIPPED ] $1 (0 ms)" ;;
    crash) echo "AddressSanitizer: SEGV on unknown address 0x000000000000"; exit 134 ;;
  esac
}
if [ -n "$filter" ]; then
  outcome=ok
  for word in ${FAKE_ALONE:-}; do
    [ "${word%=*}" = "$filter" ] && outcome="${word#*=}"
  done
  [ "$outcome" = none ] && exit 0
  echo "[==========] Running 1 test from 1 test suite."
  run_case "$filter" "$outcome" alone
  count=1
else
  if [ "$FAKE_RUN" = none ]; then echo "celvane-tool: nothing to do"; exit 0; fi
  read -r -a words <<<"$FAKE_RUN"
  count="${#words[@]}"
  echo "[==========] Running $count tests from 2 test suites."
  for word in "${words[@]}"; do
    run_case "${word%=*}" "${word#*=}" shared
  done
fi
echo "[==========] $count tests from 2 test suites ran. ($count ms total)"
if [ "${#failed[@]}" -gt 0 ]; then
  echo "[  FAILED  ] ${#failed[@]} test, listed below:"
  printf '[  FAILED  ] %s\n' "${failed[@]}"
  exit 1
fi
if [ -n "$leaked" ]; then
  echo "ERROR: LeakSanitizer: detected memory leaks"
  exit 23
fi
exit 0
EOF
chmod +x "$program"
results="$work/results"

# One scenario a block: its shared runs ("|" between two), how cases run
# alone end, whether the program is a tool or the shared runs are an
# earlier CTest run's, the check's exit status, and the lines of its report
# that it holds whole or lacks anywhere ("@" standing for the results).
scenarios="$(cat <<'EOF'
scenario: every case passes in its shared run
runs: A.one=ok A.two=ok | A.three=ok P/B.c/0=ok
status: 0
holds: [       OK ] A.one (in shared run @/shard-0.log)
holds: [       OK ] A.two (in shared run @/shard-0.log)
holds: [       OK ] A.three (in shared run @/shard-1.log)
holds: [       OK ] P/B.c/0 (in shared run @/shard-1.log)
holds: 2 shared runs of program in this CTest run checked
holds: 4 cases of program: 4 answered by its shared runs, 0 run alone
lacks: no shared run answers it

scenario: a case that fails in its shared run fails though it passes alone
runs: A.one=ok A.two=fail A.three=ok | P/B.c/0=ok
status: 1
holds: A.two FAILED in its shared run (@/shard-0.log):
holds:   [ RUN      ] A.two
holds:   shared: A.two
holds:   [  FAILED  ] A.two (1 ms)
holds: alone: A.two
holds: A.two FAILED in its shared run, exit status of the run alone: 0
holds: @/shard-0.log: exit status 1; failed in this shared run:
holds: A.one: no shared run answers it; run alone:
holds:   alone: A.one
holds: A.three: no shared run answers it; run alone:
holds: [       OK ] P/B.c/0 (in shared run @/shard-1.log)
holds: 4 cases of program: 2 answered by its shared runs, 2 run alone
holds: 1 FAILED:
holds:   A.two
lacks: shared: A.three

scenario: a case that fails in one shared run fails though another passes it
runs: A.one=ok A.two=ok A.three=ok P/B.c/0=ok | A.one=fail
status: 1
holds: A.one FAILED in its shared run (@/shard-1.log):
holds: [       OK ] A.two (in shared run @/shard-0.log)
holds: 4 cases of program: 4 answered by its shared runs, 0 run alone
holds: 1 FAILED:
holds:   A.one
lacks: [       OK ] A.one (in shared run

scenario: a case skipped in its shared run and alone fails
runs: A.one=ok A.two=skip A.three=ok P/B.c/0=ok
alone: A.two=skip
status: 1
holds: [       OK ] A.one (in shared run @/shard-0.log)
holds: A.two: no shared run answers it; run alone:
holds:   [  SKIPPED ] A.two (0 ms)
holds: A.two was skipped: every case must run
holds: 4 cases of program: 3 answered by its shared runs, 1 run alone
holds: 1 FAILED:
holds:   A.two

scenario: a case no shared run reaches runs alone, and its pass stands
runs: A.one=ok A.two=ok | A.three=ok
status: 0
holds: P/B.c/0: no shared run answers it; run alone:
holds:   [       OK ] P/B.c/0 (1 ms)
holds: 4 cases of program: 3 answered by its shared runs, 1 run alone

scenario: a case no shared run reaches runs alone, and its failure stands
runs: A.one=ok A.two=ok | A.three=ok
alone: P/B.c/0=fail
status: 1
holds: P/B.c/0: no shared run answers it; run alone:
holds:   [  FAILED  ] P/B.c/0 (1 ms)
holds: 1 FAILED:
holds:   P/B.c/0

scenario: a case run alone that leaks at exit fails
runs: A.one=ok A.two=ok A.three=ok
alone: P/B.c/0=leak
status: 1
holds:   [       OK ] P/B.c/0 (1 ms)
holds:   ERROR: LeakSanitizer: detected memory leaks
holds: 1 FAILED:
holds:   P/B.c/0
lacks: did not run alone

scenario: a shared run that crashed fails though its cases pass alone
runs: A.one=ok A.two=crash A.three=ok | P/B.c/0=ok
status: 1
holds: @/shard-0.log: exit status 134 with no case failed (a crash, or a leak at exit):
holds:   AddressSanitizer: SEGV on unknown address 0x000000000000
holds: A.one: no shared run answers it; run alone:
holds: A.two: no shared run answers it; run alone:
holds:   alone: A.two
holds: A.three: no shared run answers it; run alone:
holds: [       OK ] P/B.c/0 (in shared run @/shard-1.log)
holds: 4 cases of program: 1 answered by its shared runs, 3 run alone
lacks: (in shared run @/shard-0.log)
lacks: FAILED

scenario: a shared run that leaked at exit fails though its cases pass alone
runs: A.one=ok A.two=ok A.three=ok P/B.c/0=leak
status: 1
holds: @/shard-0.log: exit status 23 with no case failed (a crash, or a leak at exit):
holds:   ERROR: LeakSanitizer: detected memory leaks
holds: 4 cases of program: 0 answered by its shared runs, 4 run alone
lacks: (in shared run

scenario: a shared run that never reaches GoogleTest fails though every case passes alone
runs: none
status: 1
holds: @/shard-0.log: program ran no GoogleTest cases here (exit status 0):
holds:   celvane-tool: nothing to do
holds: 4 cases of program: 0 answered by its shared runs, 4 run alone
lacks: FAILED

scenario: a case that never reaches GoogleTest alone fails
runs: A.one=ok A.two=ok A.three=ok
alone: P/B.c/0=none
status: 1
holds: P/B.c/0 did not run alone
holds: 1 FAILED:
holds:   P/B.c/0

scenario: a program that is no GoogleTest program fails
runs: none
tool: yes
status: 1
holds: @/shard-0.log: program ran no GoogleTest cases here (exit status 0):
holds:   usage: program FILE
holds: program lists no GoogleTest cases

scenario: a program none of whose shared runs started runs every case alone
alone: A.three=fail
status: 1
holds: 0 shared runs of program in this CTest run checked
holds: A.one: no shared run answers it; run alone:
holds:   [  FAILED  ] A.three (1 ms)
holds: 4 cases of program: 0 answered by its shared runs, 4 run alone
holds: 1 FAILED:
holds:   A.three
lacks: lists no GoogleTest cases

scenario: the shared runs of an earlier CTest run answer nothing
runs: A.one=fail A.two=ok A.three=ok P/B.c/0=ok
earlier: yes
alone: A.two=fail
status: 1
holds: 0 shared runs of program in this CTest run checked
holds: A.one: no shared run answers it; run alone:
holds: A.two: no shared run answers it; run alone:
holds:   [  FAILED  ] A.two (1 ms)
holds: 4 cases of program: 0 answered by its shared runs, 4 run alone
holds: 1 FAILED:
holds:   A.two
lacks: (in shared run
lacks: FAILED in its shared run
EOF
)"

failures=0
checked=0
# Runs the scenario read so far and compares the check's report with it.
run_scenario() {
  [ -n "$title" ] || return 0
  checked=$((checked + 1))
  rm -rf "$results"
  local -a runs
  local index want got line
  IFS='|' read -r -a runs <<<"$run_plan"
  for index in "${!runs[@]}"; do
    FAKE_TOOL="$tool" FAKE_RUN="${runs[index]}" "$script" --shard "$results" "$program" "$index" "${#runs[@]}" \
      >/dev/null
    if [ -n "$earlier" ]; then
      echo "1:1" >"$results/shard-$index.run"
    fi
  done
  FAKE_TOOL="$tool" FAKE_ALONE="$alone" "$script" --check "$results" "$program" --cases \
    >"$work/report" 2>&1 </dev/null
  got=$?
  local -a wrong=()
  [ "$got" = "$status" ] || wrong+=("exit status $got, not $status")
  for want in "${holds[@]}"; do
    line="${want//@/$results}"
    grep -Fxq -- "$line" "$work/report" || wrong+=("no line '$line'")
  done
  for want in "${lacks[@]}"; do
    line="${want//@/$results}"
    ! grep -Fq -- "$line" "$work/report" || wrong+=("a line holds '$line'")
  done
  if [ "${#wrong[@]}" -gt 0 ]; then
    echo "$title:"
    printf '  %s\n' "${wrong[@]}"
    echo "  the check reported:"
    sed 's/^/    /' "$work/report"
    failures=$((failures + 1))
  fi
}
title=""
while IFS= read -r entry; do
  key="${entry%%: *}"
  value="${entry#*: }"
  case "$key" in
    scenario)
      run_scenario
      title="$value"; run_plan=""; alone=""; tool=""; earlier=""; status=""; holds=(); lacks=() ;;
    runs) run_plan="$value" ;;
    alone) alone="$value" ;;
    tool) tool="$value" ;;
    earlier) earlier="$value" ;;
    status) status="$value" ;;
    holds) holds+=("$value") ;;
    lacks) lacks+=("$value") ;;
    "") ;;
    *) echo "unknown entry: $entry"; exit 1 ;;
  esac
done <<<"$scenarios"
run_scenario
if [ "$failures" -ne 0 ]; then
  echo "$failures of $checked scenarios of the check of every case failed"
  exit 1
fi
echo "the check of every case holds in all $checked scenarios"
