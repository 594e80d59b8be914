#!/usr/bin/env bash
# Builds the sound player and mixer tests under ThreadSanitizer in build/tsan
# (only the targets they need) and runs them. Qt is not instrumented: its
# event queue hands work between threads, so reports inside Qt are left out
# (scripts/tsan.supp).
# Usage: tsan.sh [gtest filter]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/tsan"
flags="-fsanitize=thread -g1"
"$root/scripts/configure.sh" "$build" RelWithDebInfo -DCELVANE_FUZZ_SUBBUILD=OFF \
  "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread" "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread"
cmake --build "$build" -j "${CELVANE_JOBS:-$(nproc)}" --target MultimediaExLibTests
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/scripts/tsan.supp"
export QT_QPA_PLATFORM=offscreen
"$build/bin/MultimediaExLibTests" --gtest_filter="${1:-MMX_SoundPlayer*:MMX_SoundMixer*:MMX_SoundOutput*:MMX_SoundTrackDataIterator*:MMX_FrameTrackDataIterator*}" --gtest_repeat=3
