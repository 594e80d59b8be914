#!/usr/bin/env bash
# Builds everything (libraries, tests, benchmarks, fuzz targets) under
# AddressSanitizer and UndefinedBehaviorSanitizer, the libraries optimised as
# in the program, and runs every test, every benchmark once at its smallest
# size and every fuzz target briefly. The fuzz targets are built by the same
# compiler against the same libraries, run by our own driver; coverage-guided
# fuzzing with libFuzzer needs clang and is for long runs by hand (README).
#
# With --optimised the same passes run over the optimised build that users
# run (Release, no sanitizers) in build/release-tests; the ThreadSanitizer
# build of the sound players is left to the sanitized command.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
optimised=false
case "${1:-}" in
  --optimised) optimised=true ;;
  "") ;;
  *) echo "usage: $0 [--optimised]" >&2; exit 2 ;;
esac
"$root/scripts/install-deps.sh"
# Every C++ source follows the repository's .clang-format.
"$root/scripts/check-format.sh"
build="$root/build/test"
if $optimised; then
  build="$root/build/release-tests"
fi
# What this command starts writes its temporary files below the build folder
# (TMPDIR, and a runtime folder of its own for the sound system), each test
# program's shared run in a folder of its own that must be empty when it
# ends (scripts/run-test-case.sh); /tmp must hold nothing new at the end.
tmp_before="$(find /tmp -mindepth 1 -maxdepth 1 -printf '%f\n' | LC_ALL=C sort)"
mkdir -p "$build"
rm -rf "$build/tmp"
mkdir -p "$build/tmp"
mkdir -m 700 "$build/tmp/runtime"
export TMPDIR="$build/tmp" XDG_RUNTIME_DIR="$build/tmp/runtime"
# A library's cases are reported by the check after its shared runs rather
# than as CTest tests of their own (cmake/Celvane.cmake).
if $optimised; then
  "$root/scripts/configure.sh" "$build" Release -DCELVANE_FUZZ_SUBBUILD=OFF -DCELVANE_TEST_CASE_ENTRIES=OFF
else
  "$root/scripts/configure.sh" "$build" Debug -DCELVANE_SANITIZE=ON -DCELVANE_FUZZ_SUBBUILD=OFF \
    -DCELVANE_TEST_CASE_ENTRIES=OFF
fi
jobs="${CELVANE_JOBS:-$(nproc)}"
# Also the job count of any sub-build (the clang fuzz sub-build, when on).
export CMAKE_BUILD_PARALLEL_LEVEL="$jobs"
cmake --build "$build" -j "$jobs"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
# Both passes run whatever the first one finds; the command fails if either
# does. Each pass's output is kept in the build folder's ctest-<pass>.log.
failed=()
ctest_pass() {
  local pass="$1"; shift
  local status=0
  "$@" 2>&1 | tee "$build/ctest-$pass.log" || status=$?
  if [ "$status" -ne 0 ]; then
    failed+=("$pass")
  fi
  results+=("$pass: $(grep -E '^[0-9]+% tests passed' "$build/ctest-$pass.log" || echo "exit status $status")")
  skipped+=($(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$build/ctest-$pass.log"))
}
results=()
skipped=()
# The sound players and mixers under ThreadSanitizer (a build of their own).
if ! $optimised; then
  tsan_status=0
  "$root/scripts/tsan.sh" 2>&1 | tee "$build/tsan.log" || tsan_status=$?
  if [ "$tsan_status" -ne 0 ]; then
    failed+=(tsan)
  fi
  results+=("tsan: $(grep -c '^\[       OK \]' "$build/tsan.log") cases passed, exit status $tsan_status")
fi
# Tests that need OpenGL carry the label "gl" and run under a virtual X server.
ctest_pass main ctest --output-on-failure -j "$jobs" -LE gl
# The programs that read, write or show numbers (label "numbers") again under
# a comma-decimal locale, which Qt makes the process's: files read the same
# for every user, and fields follow the user's locale.
ctest_pass locale env LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE=de \
  ctest --output-on-failure -j "$jobs" -L numbers -LE gl
# Mesa's own string handling trips strict_string_checks, so that check is
# left out of this pass only. Its cases spend most of their time waiting for
# windows and for virtual X servers of their own (a real-display case keeps
# a processor busy a quarter of its time), so it runs three of them at once
# a processor, at most four more than there are processors.
gl_jobs=$((jobs * 3 < jobs + 4 ? jobs * 3 : jobs + 4))
ctest_pass gl env ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$gl_jobs" -L gl
echo
echo "Summary of the test command:"
printf '  %s\n' "${results[@]}"
# Every case runs: a skipped case fails the command as a failed one does.
if [ ${#skipped[@]} -gt 0 ]; then
  echo "  skipped (${#skipped[@]}), which the test command does not allow:"
  printf '    %s\n' "${skipped[@]}"
  failed+=(skipped)
fi
# Whatever a run left in the temporary folders, and anything new in /tmp
# that no running process holds open (on a shared machine other builds and
# runs write there too, while they last).
left="$(find "$build/tmp" -mindepth 1 -maxdepth 1 ! -name runtime -printf '%f\n' | LC_ALL=C sort)"
open_in_tmp="$( (find /proc/[0-9]*/fd -lname '/tmp/*' -printf '%l\n' 2>/dev/null || true) |
  sed 's|^/tmp/||; s|/.*||' | LC_ALL=C sort -u)"
left_tmp="$(comm -13 <(printf '%s\n' "$tmp_before") \
  <(find /tmp -mindepth 1 -maxdepth 1 -printf '%f\n' | LC_ALL=C sort) |
  comm -23 - <(printf '%s\n' "$open_in_tmp"))"
if [ -n "$left" ]; then
  echo "  left behind by the runs, which the test command does not allow:"
  for name in $left; do
    echo "    ${build#"$root/"}/tmp/$name"
  done
  failed+=(leftovers)
fi
# What is new in /tmp is ours only where nothing else runs (CI): on a
# machine shared with other builds and runs it is reported, not counted.
if [ -n "$left_tmp" ]; then
  echo "  new in /tmp since the command started:"
  printf '    /tmp/%s\n' $left_tmp
  if [ "${CI:-}" = "true" ]; then
    failed+=(leftovers-in-tmp)
  else
    echo "  (counted only with CI=true, where no other run shares /tmp)"
  fi
fi
if [ ${#failed[@]} -gt 0 ]; then
  logs="${build#"$root/"}/ctest-<pass>.log"
  $optimised || logs+=" and ${build#"$root/"}/tsan.log"
  echo "  FAILED: ${failed[*]}; see $logs"
  exit 1
fi
