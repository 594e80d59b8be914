#!/usr/bin/env bash
# Builds every fuzz target with clang and libFuzzer (coverage-guided, under
# AddressSanitizer and UndefinedBehaviorSanitizer) in build/fuzz, and with a
# time given runs them: each target from its seeds into a working corpus
# build/fuzz/corpus/<target>, its findings in build/fuzz/artifacts/<target>
# and its log in build/fuzz/logs/<target>.log, CELVANE_JOBS targets at a time
# (every core by default), one process each.
# Usage: fuzz.sh [SECONDS [TARGET...]]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="$root/build/fuzz"
jobs="${CELVANE_JOBS:-$(nproc)}"
"$root/scripts/configure.sh" "$build" Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCELVANE_BUILD_TESTS=OFF -DCELVANE_FUZZ_INSTRUMENT=ON
cmake --build "$build" --target celvane_fuzzers -j "$jobs"
[ $# -gt 0 ] || exit 0
seconds="$1"; shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(cd "$build/bin" && ls -- *_fuzz)
fi
export QT_QPA_PLATFORM=offscreen
# The sanitizer keeps freed blocks in a quarantine (256 MB by default, most of
# a target's resident size after a few minutes): held to 64 MB, the resident
# size shows what a target itself keeps.
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0:quarantine_size_mb=64"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
seeds_of() {
  # <Library>_fuzz seeds in <folder>/fuzz/corpus, <Library>_<name>_fuzz in
  # <folder>/fuzz/corpus/<name>: the folder is the one whose fuzz/CMakeLists
  # names the library.
  local target="$1" library name folder
  folder="$(grep -l "celvane_fuzz_target(${target%%_*}[ )]" "$root"/{lib/*,app,Flash}/fuzz/CMakeLists.txt 2>/dev/null |
    head -n1 | xargs dirname)"
  name="${target#*_}"; name="${name%_fuzz}"
  if [ "$target" = "${target%%_*}_fuzz" ]; then echo "$folder/corpus"; else echo "$folder/corpus/$name"; fi
}
run_one() {
  local target="$1" seeds status=0
  seeds="$(seeds_of "$target")"
  mkdir -p "$build/corpus/$target" "$build/artifacts/$target" "$build/logs"
  # The seeds stay in the working corpus whatever coverage they add: those of
  # readers over libraries that are not instrumented (FFmpeg's and Qt's
  # decoders) add little of ours, but reach the decoders.
  "$build/bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -malloc_limit_mb=128 -max_len=65536 -print_final_stats=1 -keep_seed=1 \
    -artifact_prefix="$build/artifacts/$target/" "$build/corpus/$target" "$seeds" \
    >"$build/logs/$target.log" 2>&1 || status=$?
  echo "$target: exit $status, $(grep -E '^stat::number_of_executed_units' "$build/logs/$target.log" |
    awk '{print $2}') runs, $(grep -Eo 'cov: [0-9]+ ft: [0-9]+' "$build/logs/$target.log" | tail -n1)"
  return "$status"
}
failed=0
running=0
for target in "${targets[@]}"; do
  run_one "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
