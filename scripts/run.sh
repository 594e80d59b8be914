#!/usr/bin/env bash
# Builds the program (optimised, without tests, benchmarks or fuzz targets)
# and starts it. Arguments go to the program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Only what building and running the program needs; the test command
# installs the test tools.
"$root/scripts/install-deps.sh" --run

# Without a display the program could only abort, after a long first build:
# say so at once. A platform chosen through QT_QPA_PLATFORM is taken as it is.
if [ -z "${QT_QPA_PLATFORM:-}" ]; then
  problem=""
  if [ -z "${DISPLAY:-}" ]; then
    problem="No display found (DISPLAY is not set)"
  elif ! xdpyinfo >/dev/null 2>&1; then
    problem="No display found (cannot open display $DISPLAY)"
  fi
  if [ -n "$problem" ]; then
    echo "$problem: start Celvane from a desktop session, or under a virtual X server: xvfb-run -a ./scripts/run.sh" >&2
    exit 1
  fi
fi

build="$root/build/release"
"$root/scripts/configure.sh" "$build" RelWithDebInfo -DCELVANE_BUILD_TESTS=OFF
cmake --build "$build" -j "${CELVANE_JOBS:-$(nproc)}"
if [ -x "$build/bin/celvane" ]; then
  exec "$build/bin/celvane" "$@"
fi
echo "Built every library; the application itself does not exist yet."
