#!/usr/bin/env bash
# Installs what is missing, builds, starts the local portal on 127.0.0.1 and runs the client against it in
# its desktop window. Without a display the demo tour runs the client on a private Xvfb, clicks through its
# tab bar, a game and the login screen and writes screenshots of them, and of the window every two seconds,
# to the folder printed at the start (or QV_SCREENSHOT_DIR). Ctrl-C stops both.
# With --install-desktop-entry it first makes this build the user's handler of the client's addresses.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
args=()
install_entry=
for arg in "$@"; do
  if [ "$arg" = --install-desktop-entry ]; then install_entry=1; else args+=("$arg"); fi
done
bash scripts/ensure-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build -j "$(nproc)"
if [ -n "$install_entry" ]; then build/app/qv-client --install-desktop-entry; fi

data=$(mktemp -d)
portal_pid=
cleanup() {
  if [ -n "$portal_pid" ]; then kill "$portal_pid" 2>/dev/null || true; wait "$portal_pid" 2>/dev/null || true; fi
  rm -rf "$data"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

build/tools/portal/server/qv-portal --data "$data/portal" &
portal_pid=$!

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  run=(build/app/qv-client --backend desktop "${args[@]}")
else
  run=(build/tools/tour/qv-tour "${args[@]}")
  if [ -z "${QV_SCREENSHOT_DIR:-}" ]; then
    export QV_SCREENSHOT_DIR="$root/build/screenshots/run"
    rm -rf "$QV_SCREENSHOT_DIR"
  fi
  mkdir -p "$QV_SCREENSHOT_DIR"
  echo "No display: the demo tour runs on Xvfb, screenshots in $QV_SCREENSHOT_DIR"
fi
# Without a session bus there is no keyring to keep the login in: a private, unlocked one stands in (a locked
# one would wait for a password prompt nobody can answer).
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then run=(scripts/with-keyring.sh "${run[@]}"); fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "${run[@]}"
else
  scripts/with-xvfb.sh "${run[@]}"
fi
