#!/usr/bin/env bash
# On a Wayland session that also offers an X server, with no platform chosen, the program
# runs on X: its main window appears on the X server. Exit from the keyboard ends it with
# status 0 and nothing said beyond nothing.
#
#   runs-on-x.sh <Settings>     (with DISPLAY and WAYLAND_DISPLAY set: with-x.sh and with-wayland.sh)
set -uo pipefail
program=$1
fail() { echo "runs-on-x: $*" >&2; kill "$pid" 2>/dev/null; cat "$log" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] && [ -n "${WAYLAND_DISPLAY:-}" ] || { echo "runs-on-x: needs DISPLAY and WAYLAND_DISPLAY" >&2; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# A desktop's Wayland session, as GNOME and KDE announce it.
env -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland "$program" 2>"$log" &
pid=$!
shown() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
main=""
for _ in $(seq 400); do
    main=$(shown Setup)
    [ -n "$main" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended early"
    sleep 0.05
done
[ -n "$main" ] || fail "no window \"Setup\" on the X server"
for _ in $(seq 400); do
    [ -n "$(shown "Instructions for Settings utility")" ] && break
    sleep 0.05
done
[ -n "$(shown "Instructions for Settings utility")" ] || fail "no help window on the X server"
xdotool windowactivate --sync "$main" key --delay 200 alt+f e 2>/dev/null
for _ in $(seq 400); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after Exit"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
[ -s "$log" ] && fail "the program said something:"
echo "runs-on-x: the program ran on X and ended cleanly"
