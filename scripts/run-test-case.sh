#!/bin/bash
# Runs the GoogleTest cases of one test program for CTest without starting
# the sanitized program once per case: its start and exit (loading the
# libraries, the sanitizer runtime, the leak check) cost far more than most
# cases. Each program runs in a few shared runs (shards) set up before its
# cases, split by the cases' times in the last run; a case that passed in a
# shared run of this same CTest run reports so. A case that failed in its
# shared run fails: it runs once more alone, only so that its own output and
# sanitizer report sit beside the failure.
# A case that was skipped or not reached, or whose shared run ended badly,
# runs alone in its own process, as it would without the shared runs. After
# the cases, a check fails for every shared run that ended badly (a crash,
# or a leak at exit, that no case's own run shows again) or that was no
# GoogleTest run at all.
#
# Usage (set up by cmake/Celvane.cmake):
#   run-test-case.sh --results DIR PROGRAM --gtest_filter=CASE ...  one case
#   run-test-case.sh --results DIR PROGRAM --gtest_list_tests       discovery
#   run-test-case.sh --shard DIR PROGRAM INDEX COUNT                one shared run
#   run-test-case.sh --check DIR PROGRAM [--cases]                  after the cases
# With --cases no case is a CTest test of its own: the check reports and
# answers every case (CELVANE_TEST_CASE_ENTRIES off).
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

# The answer of the shared runs of this CTest run (id) for the case NAME of
# $program, whose run alone takes ARGS: 1 when it failed in one (its part of
# the shared log and a run alone follow), else 0 when it passed in one that
# ended well (reported so), 2 when none answers it, so that it runs alone.
answer_from_shared_runs() {
  local name="$1" run recorded shard status failed_name
  local -a failed mine=()
  shift
  for run in "$dir"/shard-*.run; do
    recorded=""
    [ -f "$run" ] && read -r recorded <"$run"
    [ "$recorded" = "$id" ] && mine+=("${run%.run}")
  done
  for shard in "${mine[@]}"; do
    mapfile -t failed <"$shard.failed"
    for failed_name in "${failed[@]}"; do
      if [ "$failed_name" = "$name" ]; then
        echo "$name FAILED in its shared run ($shard.log):"
        # Its own part of the shared log: from its start to its end marker.
        awk -v n="$name" '
          index($0, "[ RUN      ] " n) == 1 && substr($0, 14 + length(n)) == "" { on = 1 }
          on { print "  " $0 }
          on && /\[  FAILED  \]/ { exit }' "$shard.log"
        echo "Run alone once more, for its own output (a pass alone does not undo the failure):"
        run_alone "$name" "$program" "$@"
        echo "$name FAILED in its shared run, exit status of the run alone: $?"
        return 1
      fi
    done
  done
  for shard in "${mine[@]}"; do
    status=""
    read -r status <"$shard.status"
    [ "$status" = "0" ] || continue
    if [ -e "$shard.ok/${name//\//%}" ]; then
      echo "[       OK ] $name (in shared run $shard.log)"
      return 0
    fi
  done
  return 2
}

# The names of the cases that gtest's marker reports, one a line. A case's
# own output may leave a line open before the marker; a parameterised case
# may follow its name with ", where GetParam() = ...".
cases_marked() {
  sed -n "s/^.*\\[ *$1 *\\] \\([^ ,]*\\),\\{0,1\\} .*([0-9]* ms)\$/\\1/p" "$2"
}

# A program whose cases drive the display's real pointer runs on a virtual X
# server of its own (CELVANE_OWN_DISPLAY, set by cmake/Celvane.cmake): other
# test programs move the shared display's pointer at the same time.
own_display=()
if [ -n "${CELVANE_OWN_DISPLAY:-}" ]; then
  own_display=(xvfb-run -a -n 200 -s "-screen 0 1280x1024x24")
fi

# Nothing waits for ever: a shared run and a case run alone that take longer
# than their limit (seconds; cmake/Celvane.cmake sets both, below CTest's own
# limits so that this script, not CTest, names the case) are stopped, their
# whole process group with them (a case's X server, the program it started).
run_limit="${CELVANE_RUN_TIMEOUT:-900}"
case_limit="${CELVANE_CASE_TIMEOUT:-300}"
timed_out() {
  [ "$1" -eq 124 ] || [ "$1" -eq 137 ]
}

# Runs the case NAME alone (the program and its arguments follow) within the
# case limit, with a temporary folder of its own; says so when it did not
# finish. What it leaves there is removed (its shared run reported it).
run_alone() {
  local name="$1" status tmp
  shift
  mkdir -p "$dir" && tmp="$(mktemp -d "$dir/alone.XXXXXX")" && chmod 755 "$tmp" || return 1
  TMPDIR="$tmp" timeout -k 20 "$case_limit" "${own_display[@]}" "$@"
  status=$?
  rm -rf "$tmp"
  if timed_out "$status"; then
    echo "$name did not finish within $case_limit s run alone: stopped (CELVANE_CASE_TIMEOUT)"
  fi
  return "$status"
}

# The names of what a run left in its temporary folder, one a line.
left_in() {
  find "$1" -mindepth 1 -maxdepth 1 -printf '%f\n' 2>/dev/null | LC_ALL=C sort
}

# The cases of the shared run INDEX of COUNT, as a GoogleTest filter, from
# each case's time in the program's last checked run (case-times, written by
# --check): longest first, each to the run with the least time so far, so
# that long cases that stand together in the sources do not share a run.
# Run 0 takes every case the others do not, so a case added since runs
# there. On a first run the table kept with the sources (CELVANE_CASE_TIMES,
# set by cmake/Celvane.cmake) stands in: there every case the program lists
# and the table does not know counts as a case of the table's mean time, so
# that new cases are shared out too. Without either, gtest's own sharding
# splits them.
shard_filter() {
  local times="$1/case-times" index="$2" count="$3" mine table
  if [ -s "$times" ]; then
    table="$(cat "$times")"
  elif [ -n "${CELVANE_CASE_TIMES:-}" ] && [ -s "$CELVANE_CASE_TIMES" ]; then
    # The program's cases, as "Suite.case" (a parameterised suite or case
    # is followed by a comment naming its parameter).
    local listed
    listed="$(timeout -k 20 "$case_limit" "$program" --gtest_list_tests)" || return 1
    table="$(awk '
      NR == FNR { known[$2] = $1; total += $1; ++n; next }
      /^[^ ]/ { suite = $1; next }
      { name = suite $1
        print (name in known ? known[name] : (n ? int(total / n) : 1000)), name }' \
      "$CELVANE_CASE_TIMES" - <<<"$listed")"
  else
    return 1
  fi
  # Cases that share a costly start of their own (CELVANE_CASES_TOGETHER, an
  # extended regular expression that a library's CMakeLists sets on its
  # shared runs) go to one run as one piece, so that it starts once.
  mine="$(awk '
      ENVIRON["CELVANE_CASES_TOGETHER"] != "" && $2 ~ ENVIRON["CELVANE_CASES_TOGETHER"] {
        together = together " " $2; togetherTime += $1 + 1; next }
      { print $1 + 1, $2 }
      END { if (together != "") print togetherTime, substr(together, 2) }' <<<"$table" |
    LC_ALL=C sort -k1,1nr -k2,2 | awk -v n="$count" -v me="$index" '
    { best = 0
      for (i = 1; i < n; ++i) if (load[i] < load[best]) best = i
      load[best] += $1
      if (me == 0 ? best != 0 : best == me) for (f = 2; f <= NF; ++f) print $f }' | paste -sd:)"
  if [ "$index" -eq 0 ]; then
    filter="-$mine"
  elif [ -n "$mine" ]; then
    filter="$mine"
  else
    filter="-*"
  fi
  # One argument may hold at most 128 KiB.
  [ "${#filter}" -lt 100000 ]
}

if [ "$1" = "--shard" ]; then
  dir="$2"; program="$3"; index="$4"; count="$5"
  mkdir -p "$dir"
  log="$dir/shard-$index.log"
  rm -rf "$dir/shard-$index".*
  # A temporary folder of the run's own (TMPDIR): whatever the program
  # leaves there fails the check after the cases, named.
  tmp="$dir/shard-$index.tmp"
  mkdir -p "$tmp"
  filter=""
  limited=(env TMPDIR="$tmp" timeout -k 20 "$run_limit" "${own_display[@]}" "$program" --gtest_brief=0)
  if [ "$count" -gt 1 ] && shard_filter "$dir" "$index" "$count"; then
    "${limited[@]}" "--gtest_filter=$filter" >"$log" 2>&1
  else
    GTEST_TOTAL_SHARDS="$count" GTEST_SHARD_INDEX="$index" "${limited[@]}" >"$log" 2>&1
  fi
  status=$?
  echo "shared run $index of $count of $(basename "$program"): exit status $status (log: $log)"
  cases_marked "OK" "$log" >"$dir/shard-$index.passed"
  # A run stopped at its limit fails the case it was in: the last one
  # started that never ended.
  hung=""
  if timed_out "$status"; then
    hung="$(awk '
      /\[ RUN      \] / { sub(/^.*\[ RUN      \] /, ""); current = $1; next }
      /\[ *(OK|FAILED|SKIPPED) *\] / { current = "" }
      END { print current }' "$log")"
    echo "shared run $index of $(basename "$program") did not finish within $run_limit s:" \
      "stopped${hung:+ in $hung} (CELVANE_RUN_TIMEOUT)" | tee -a "$log"
  fi
  # One empty file a passed case, so that a case finds itself without
  # reading the whole list (a case name's "/" written as "%").
  mkdir "$dir/shard-$index.ok"
  while IFS= read -r passed_name; do
    : >"$dir/shard-$index.ok/${passed_name//\//%}"
  done <"$dir/shard-$index.passed"
  left_in "$tmp" >"$dir/shard-$index.left"
  rm -rf "$tmp"
  { cases_marked "FAILED" "$log"; [ -z "$hung" ] || echo "$hung"; } >"$dir/shard-$index.failed"
  echo "$status" >"$dir/shard-$index.status"
  id=""
  run_id
  echo "$id" >"$dir/shard-$index.run"
  if [ -s "$dir/shard-$index.failed" ]; then
    echo "failed here:"
    sed 's/^/  /' "$dir/shard-$index.failed"
  fi
  # The cases report, and the check after them.
  exit 0
fi

if [ "$1" = "--check" ]; then
  dir="$2"; program="$3"
  id=""
  run_id
  bad=0
  seen=0
  # The lists of this CTest run's shared runs: the cases each failed, and
  # the cases passed in each that ended well.
  failed_lists=()
  passed_lists=()
  for run in "$dir"/shard-*.run; do
    recorded=""
    [ -f "$run" ] && read -r recorded <"$run"
    [ "$recorded" = "$id" ] || continue
    seen=$((seen + 1))
    shard="${run%.run}"
    status=""
    read -r status <"$shard.status"
    [ -f "$shard.failed" ] && failed_lists+=("$shard.failed")
    [ "$status" = "0" ] && [ -f "$shard.passed" ] && passed_lists+=("$shard.passed")
    if [ -s "$shard.left" ]; then
      echo "$shard.log: the run left these in its temporary folder (TMPDIR):"
      sed 's/^/  /' "$shard.left"
      bad=1
    fi
    # A GoogleTest run starts with its count of cases; one that crashed
    # mid-case never prints its closing count.
    if ! grep -q '^\[==========\] \(Running \)\{0,1\}[0-9]* tests\{0,1\} from ' "$shard.log"; then
      echo "$shard.log: $(basename "$program") ran no GoogleTest cases here (exit status $status):"
      tail -n 20 "$shard.log" | sed 's/^/  /'
      bad=1
    elif [ "$status" != "0" ]; then
      if [ -s "$shard.failed" ]; then
        echo "$shard.log: exit status $status; failed in this shared run:"
        sed 's/^/  /' "$shard.failed"
      else
        echo "$shard.log: exit status $status with no case failed (a crash, or a leak at exit):"
        tail -n 40 "$shard.log" | sed 's/^/  /'
      fi
      bad=1
    fi
  done
  echo "$seen shared runs of $(basename "$program") in this CTest run checked"
  if [ "${4:-}" = "--cases" ]; then
    # No case is a CTest test of its own: every case the program lists is
    # reported here, from its shared run or run alone as its own test would
    # be, and fails this check as it would fail its own test. The list is
    # the program's, kept until the program is rebuilt.
    # A program none of whose shared runs started (a fixture they need
    # failed) has no results folder yet: its cases all run alone.
    mkdir -p "$dir" || exit 1
    list="$dir/cases"
    if ! [ -s "$list" ] || ! [ "$list" -nt "$program" ]; then
      listed="$(timeout -k 20 "$case_limit" "$program" --gtest_list_tests </dev/null)" || {
        printf '%s\n' "$listed"
        echo "$(basename "$program") --gtest_list_tests failed"
        exit 1
      }
      awk '/^[^ ]/ { suite = $1; next } NF { print suite $1 }' <<<"$listed" >"$list.new"
      mv "$list.new" "$list"
    fi
    if ! [ -s "$list" ]; then
      echo "$(basename "$program") lists no GoogleTest cases"
      exit 1
    fi
    # One pass answers every case that passed in a shared run, as its own
    # answer would (a failure in any shared run outweighs a pass in
    # another); each other case takes that answer's way after them.
    unanswered="$dir/cases.unanswered"
    : >"$unanswered"
    list="$list" unanswered="$unanswered" awk '
      FILENAME == ENVIRON["list"] {
        if ($0 in passed && !($0 in failed)) print "[       OK ] " $0 " (in shared run " passed[$0] ".log)"
        else print >ENVIRON["unanswered"]
        next }
      FILENAME ~ /\.failed$/ { failed[$0]; next }
      !($0 in passed) { passed[$0] = substr(FILENAME, 1, length(FILENAME) - length(".passed")) }' \
      "${failed_lists[@]}" "${passed_lists[@]}" "$list" </dev/null || exit 1
    mapfile -t listed_names <"$list"
    total="${#listed_names[@]}"
    alone=0
    failed_cases=()
    while IFS= read -r name <&3; do
      args=("--gtest_filter=$name" --gtest_also_run_disabled_tests)
      answer_from_shared_runs "$name" "${args[@]}" </dev/null
      answered=$?
      if [ "$answered" -eq 2 ]; then
        alone=$((alone + 1))
        echo "$name: no shared run answers it; run alone:"
        output="$(run_alone "$name" "$program" "${args[@]}" </dev/null 2>&1)"
        answered=$?
        printf '%s\n' "$output" | sed 's/^/  /'
        if [ "$answered" -eq 0 ] && grep -q '^\[  SKIPPED \]' <<<"$output"; then
          echo "$name was skipped: every case must run"
          answered=1
        elif [ "$answered" -eq 0 ] && ! grep -qF "[       OK ] $name" <<<"$output"; then
          echo "$name did not run alone"
          answered=1
        fi
      fi
      if [ "$answered" -ne 0 ]; then
        failed_cases+=("$name")
        bad=1
      fi
    done 3<"$unanswered"
    rm -f "$unanswered"
    echo "$total cases of $(basename "$program"): $((total - alone)) answered by its shared runs, $alone run alone"
    if [ "${#failed_cases[@]}" -gt 0 ]; then
      echo "${#failed_cases[@]} FAILED:"
      printf '  %s\n' "${failed_cases[@]}"
    fi
  fi
  # Each case's time in this run, for sharing the next run's cases out.
  if [ "$seen" -gt 0 ]; then
    for run in "$dir"/shard-*.run; do
      recorded=""
      [ -f "$run" ] && read -r recorded <"$run"
      [ "$recorded" = "$id" ] || continue
      sed -n 's/^.*\[ *\(OK\|FAILED\) *\] \([^ ,]*\),\{0,1\} .*(\([0-9]*\) ms)$/\3 \2/p' "${run%.run}.log"
    done >"$dir/case-times.new"
    mv "$dir/case-times.new" "$dir/case-times"
  fi
  exit "$bad"
fi

dir="$2"; program="$3"; shift 3
name=""
for arg in "$@"; do
  case "$arg" in
    --gtest_filter=*) name="${arg#--gtest_filter=}" ;;
    --gtest_list_tests) name="" ; break ;;
  esac
done

if [ -z "$name" ]; then
  # Discovery. A program whose main is not GoogleTest's (a tool's, linked in
  # by mistake), or that registers no case, fails CTest itself rather than
  # leaving nothing to run.
  list="$("$program" "$@")"
  status=$?
  if [ "$status" -ne 0 ]; then
    printf '%s\n' "$list"
    exit "$status"
  fi
  suite='^[A-Za-z_][A-Za-z0-9_/]*\.( +#.*)?$'
  test='^  [A-Za-z_0-9][A-Za-z0-9_/]*( +#.*)?$'
  if ! grep -Eq "$test" <<<"$list" || grep -Evq -e "$suite" -e "$test" <<<"$list"; then
    echo "$(basename "$program") is no GoogleTest program with cases: --gtest_list_tests wrote" >&2
    head -n 20 <<<"$list" | sed 's/^/  /' >&2
    exit 1
  fi
  printf '%s\n' "$list"
  exit 0
fi

id=""
run_id
answer_from_shared_runs "$name" "$@"
answered=$?
[ "$answered" -eq 2 ] || exit "$answered"
run_alone "$name" "$program" "$@"
