#!/usr/bin/env bash
# Runs a command inside a private D-Bus session with an unlocked gnome-keyring, HOME and XDG_RUNTIME_DIR in a
# temporary directory, so tests of the Secret Service backend never touch the user's own keyring. The keyring
# daemon ends with the session's bus.
set -euo pipefail
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/run"
export HOME="$tmp" XDG_RUNTIME_DIR="$tmp/run" XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config"
dbus-run-session -- bash -c '
  # The daemon keeps whatever it inherits open, so it gets files, never the caller'"'"'s pipes.
  printf "test-keyring\n" | gnome-keyring-daemon --unlock --components=secrets --daemonize \
    >"$HOME/keyring.out" 2>"$HOME/keyring.err" || true
  export QV_KEYRING_READY=1
  exec "$@"
' bash "$@"
