#!/usr/bin/env bash
# Installs what is missing, builds the client, the local portal and the demo tour (nothing else), starts the
# portal on 127.0.0.1 and runs the client against it in its desktop window. Without a display the demo tour
# runs the client on a private Xvfb, clicks through its tab bar, a game and the login screen, writes a
# screenshot of each step, and of the window whenever it changes afterwards, to the folder printed at the
# start (or QV_SCREENSHOT_DIR), and ends with a summary line; a failed step fails the run. Ctrl-C stops the
# client and the portal. With --install-desktop-entry it first makes this build the user's handler of the
# client's addresses.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
args=()
install_entry=
for arg in "$@"; do
  if [ "$arg" = --install-desktop-entry ]; then install_entry=1; else args+=("$arg"); fi
done
bash scripts/ensure-deps.sh

echo "Building qv-client, qv-portal and qv-tour in build/ (the first build takes a few minutes)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
logs="$root/build/run-logs"
mkdir -p "$logs"
# On a terminal the build shows its progress in one line; elsewhere its output goes to a log.
if [ -t 1 ]; then
  cmake --build build -j "$(nproc)" --target qv-client qv-portal qv-tour
elif ! cmake --build build -j "$(nproc)" --target qv-client qv-portal qv-tour >"$logs/build.log" 2>&1; then
  tail -n 30 "$logs/build.log" >&2
  echo "run.sh: the build failed; its whole output is in $logs/build.log" >&2
  exit 1
fi
if [ -n "$install_entry" ]; then build/app/qv-client --install-desktop-entry; fi

data=$(mktemp -d)
portal_pid=
cleanup() {
  if [ -n "$portal_pid" ]; then kill "$portal_pid" 2>/dev/null || true; wait "$portal_pid" 2>/dev/null || true; fi
  rm -rf "$data"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The portal prints its API address once it listens; its log lines (SMS codes among them) start "qv-portal:".
# It and the client run in sessions of their own: Ctrl-C reaches only this script, which ends the client
# through its own termination before the X server and the bus it needs go away.
setsid build/tools/portal/server/qv-portal --data "$data/portal" >"$data/portal.out" &
portal_pid=$!
for _ in $(seq 1 100); do
  if [ -s "$data/portal.out" ] || ! kill -0 "$portal_pid" 2>/dev/null; then break; fi
  sleep 0.1
done
api=$(head -n 1 "$data/portal.out")
if [ -z "$api" ]; then
  echo "run.sh: the local portal did not start (its reason is above)" >&2
  exit 1
fi
echo "Local portal: pages at ${api%/api.php}, API at $api (accounts in a temporary directory)"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  run=(build/app/qv-client --backend desktop "${args[@]}")
else
  run=(build/tools/tour/qv-tour "${args[@]}")
  if [ -z "${QV_SCREENSHOT_DIR:-}" ]; then
    export QV_SCREENSHOT_DIR="$root/build/screenshots/run"
    rm -rf "$QV_SCREENSHOT_DIR"
  fi
  mkdir -p "$QV_SCREENSHOT_DIR"
  echo "No display: the demo tour runs the client on a private Xvfb; screenshots in $QV_SCREENSHOT_DIR"
fi
# Without a session bus there is no keyring to keep the login in: a private, unlocked one stands in (a locked
# one would wait for a password prompt nobody can answer). The messages of that session's daemons go to a
# log, the client's own to the terminal; with no screen reader there, the accessibility bridge stays off.
# The client's process id is written where a Ctrl-C finds it.
session_log=
pidfile="$data/client.pid"
run=(bash -c 'echo $$ >"$1"; shift; exec "$@" >&3 2>&4' bash "$pidfile" "${run[@]}")
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  session_log="$logs/session.log"
  export NO_AT_BRIDGE=1
  run=(scripts/with-keyring.sh "${run[@]}")
fi
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then run=(scripts/with-xvfb.sh "${run[@]}"); fi

stop_client() { if [ -s "$pidfile" ]; then kill -INT "$(cat "$pidfile")" 2>/dev/null || true; fi; }
trap stop_client INT TERM
setsid -w "${run[@]}" 3>&1 4>&2 >"${session_log:-/dev/stderr}" 2>&1 &
client_session=$!
# A signal ends the wait early; the client's end ends it for good.
while :; do
  status=0
  wait "$client_session" || status=$?
  if ! kill -0 "$client_session" 2>/dev/null; then break; fi
done
if [ "$status" -ne 0 ]; then
  where=
  if [ -n "$session_log" ]; then where="; the messages of the private session are in $session_log"; fi
  echo "run.sh: failed with exit status $status$where" >&2
  exit "$status"
fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then echo "run.sh: the client has ended, and with it the local portal"; fi
