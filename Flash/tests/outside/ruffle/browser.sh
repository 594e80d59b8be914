#!/bin/sh
# Starts (start <node> <chromium>) or stops (stop) the Chromium that the
# Ruffle checks of a test pass share (browser.mjs), in this folder.
set -u
cd "$(dirname "$0")"
stop() {
  if [ -f browser.pid ]; then
    pid=$(cat browser.pid)
    rm -f browser.pid
    kill "$pid" 2>/dev/null
    # The browser closes before the pass goes on.
    i=0
    while kill -0 "$pid" 2>/dev/null && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
  fi
}
case "$1" in
start)
  stop
  rm -f browser-endpoint
  setsid "$2" browser.mjs "$3" . </dev/null >browser.log 2>&1 &
  echo $! >browser.pid
  i=0
  while [ ! -s browser-endpoint ]; do
    if ! kill -0 "$(cat browser.pid)" 2>/dev/null || [ $i -ge 600 ]; then
      cat browser.log
      exit 1
    fi
    sleep 0.05
    i=$((i + 1))
  done
  ;;
stop) stop ;;
esac
