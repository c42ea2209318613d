#!/usr/bin/env bash
# Starts the program in the X server that DISPLAY names, waits for its main window, and
# checks that the class in the window's WM_CLASS is the desktop entry's StartupWMClass: a
# launcher groups the running window under its entry by that match.
#
# Usage: window-class.sh <program> <desktop entry>
set -euo pipefail
source "$(dirname "$0")/common.sh"

program=$1
desktop=$2
expected=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$expected" ] || fail "$desktop has no StartupWMClass"

log=$(mktemp)
"$program" >"$log" 2>&1 &
pid=$!
cleanup() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    rm -f "$log"
}
trap cleanup EXIT

# The main window is the one titled "Setup".
window=$(timeout 30 xdotool search --sync --name '^Setup$' | head -n1) || true
if [ -z "$window" ]; then
    cat "$log" >&2
    fail "no window titled Setup appeared within 30 seconds"
fi
# WM_CLASS(STRING) = "instance", "class"
wm_class=$(xprop -id "$window" WM_CLASS)
echo "$wm_class"
class=$(sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\(.*\)"$/\1/p' <<<"$wm_class")
[ "$class" = "$expected" ] \
    || fail "the window's class is '$class' but the desktop entry's StartupWMClass is '$expected'"
echo "the window's class is the desktop entry's StartupWMClass, $expected"
