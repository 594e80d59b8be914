#!/usr/bin/env bash
# Builds everything (libraries, tests, benchmarks, fuzz targets) under
# AddressSanitizer and UndefinedBehaviorSanitizer, the libraries optimised as
# in the program, and runs every test, every benchmark once at its smallest
# size and every fuzz target briefly. The fuzz targets are built by the same
# compiler against the same libraries, run by our own driver; coverage-guided
# fuzzing with libFuzzer needs clang and is for long runs by hand (README).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
# Every C++ source follows the repository's .clang-format.
"$root/scripts/check-format.sh"
build="$root/build/test"
"$root/scripts/configure.sh" "$build" Debug -DCELVANE_SANITIZE=ON -DCELVANE_FUZZ_SUBBUILD=OFF
jobs="${CELVANE_JOBS:-$(nproc)}"
# Also the job count of any sub-build (the clang fuzz sub-build, when on).
export CMAKE_BUILD_PARALLEL_LEVEL="$jobs"
cmake --build "$build" -j "$jobs"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
# Tests that need OpenGL carry the label "gl" and run under a virtual X server.
ctest --output-on-failure -j "$jobs" -LE gl
# Mesa's own string handling trips strict_string_checks, so that check is
# left out of this pass only.
if ctest -N -L gl | grep -q "Total Tests: [1-9]"; then
  # The GL driver stays loaded until exit (cmake/gl_driver_resident.c), so
  # the sanitizer runtime no longer comes first among the preloaded libraries.
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:verify_asan_link_order=0" QT_QPA_PLATFORM=xcb \
    LD_PRELOAD="$build/lib/libcelvane_gl_driver_resident.so" \
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs" -L gl
fi
