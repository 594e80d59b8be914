#!/usr/bin/env bash
# Builds the tests of the code that runs threads of its own under
# ThreadSanitizer in build/tsan (only the targets they need) and runs them:
# the sound players and mixers, and the software renderer's frame workers
# with the cache of frames' pictures that playback draws ahead. Qt is not
# instrumented: its event queue hands work between threads, so reports
# inside Qt are left out (scripts/tsan.supp).
# Usage: tsan.sh [gtest filter, for every program]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/tsan"
flags="-fsanitize=thread -g1"
"$root/scripts/configure.sh" "$build" RelWithDebInfo -DCELVANE_FUZZ_SUBBUILD=OFF \
  "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread" "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread"
cmake --build "$build" -j "${CELVANE_JOBS:-$(nproc)}" --target MultimediaExLibTests SoftwareRendererTests
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/scripts/tsan.supp"
export QT_QPA_PLATFORM=offscreen
# Every program runs; the script fails if any did.
status=0
"$build/bin/MultimediaExLibTests" --gtest_filter="${1:-MMX_SoundPlayer*:MMX_SoundMixer*:MMX_SoundOutput*:MMX_SoundTrackDataIterator*:MMX_FrameTrackDataIterator*}" --gtest_repeat=3 || status=1
"$build/bin/SoftwareRendererTests" --gtest_filter="${1:-Frames.*}" --gtest_repeat=3 || status=1
exit "$status"
