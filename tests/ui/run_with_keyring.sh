#!/bin/sh
# Runs a test program on a session bus of its own with an unlocked GNOME keyring whose files
# live in a temporary home, so the user's own keyring is never touched.
# Usage: run_with_keyring.sh MODE PROGRAM [ARGUMENTS...]; the program sees BRIXEL_TEST_KEYRING=MODE.
set -eu
mode=$1
shift
home=$(mktemp -d "${TMPDIR:-/tmp}/brixel-keyring-XXXXXX")
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
# No display: the keyring cannot show an unlock prompt, so a locked keyring stays locked.
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run" \
  XDG_CONFIG_HOME="$home/config" BRIXEL_TEST_KEYRING="$mode" \
  dbus-run-session -- sh -c '
    # The password of the new "login" keyring comes on standard input; --daemonize returns
    # once the daemon serves the bus.
    printf %s brixel-test | gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null
    exec "$@"' sh "$@"
