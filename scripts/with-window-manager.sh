#!/usr/bin/env bash
# Runs a command with a window manager (openbox) on the X display that DISPLAY names (scripts/with-xvfb.sh
# makes one), for tests that minimise a window: without a window manager nothing minimises. It gets a config
# directory of its own and ends with the command.
set -euo pipefail
tmp=$(mktemp -d)
wm_pid=
cleanup() {
  if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null || true; wait "$wm_pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
XDG_CONFIG_HOME="$tmp" openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
wm_pid=$!
# The command waits for the window manager itself (it knows when the screen says one runs).
"$@"
