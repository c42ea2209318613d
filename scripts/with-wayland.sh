#!/usr/bin/env bash
# Runs a command beside a fresh Wayland compositor: weston's headless back end, on a socket
# of its own in a private runtime directory. WAYLAND_DISPLAY names it for the command; any
# X server the caller has (DISPLAY) stays available, as XWayland is on a Wayland desktop.
#
#   scripts/with-wayland.sh command [arguments...]
set -euo pipefail
command -v weston >/dev/null || { echo "with-wayland.sh: weston is not installed (scripts/install-deps.sh)" >&2; exit 2; }
runtime=$(mktemp -d)
chmod 700 "$runtime"
socket=settings-$$
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
    >"$runtime/weston.log" 2>&1 &
weston=$!
trap 'kill $weston 2>/dev/null || true; wait $weston 2>/dev/null || true; rm -rf "$runtime"' EXIT
for _ in $(seq 200); do
    [ -S "$runtime/$socket" ] && break
    kill -0 $weston 2>/dev/null || break
    sleep 0.05
done
[ -S "$runtime/$socket" ] || { echo "with-wayland.sh: weston did not start:" >&2; cat "$runtime/weston.log" >&2; exit 2; }
status=0
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket "$@" || status=$?
exit $status
