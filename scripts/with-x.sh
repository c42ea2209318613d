#!/usr/bin/env bash
# Runs a command inside a fresh virtual X server with a window manager.
#
#   scripts/with-x.sh [--wm openbox|icewm] command [arguments...]
#
# openbox is the default; icewm, of another family, places and frames windows in its own way
# (its frames are wider, it maximises with the borders off the screen, and it places a newly
# mapped window lower than asked), so running a suite under both shows what the program must
# handle.
set -euo pipefail
wm=openbox
if [ "${1:-}" = --wm ]; then
    wm=${2:?--wm needs a window manager}
    shift 2
fi
case $wm in
    openbox | icewm) ;;
    *) echo "with-x.sh: unknown window manager '$wm' (openbox or icewm)" >&2; exit 2 ;;
esac
command -v "$wm" >/dev/null || { echo "with-x.sh: $wm is not installed (scripts/install-deps.sh)" >&2; exit 2; }

# A window mapped before the window manager manages windows can be lost, so wait until it
# does: openbox runs its start-up command then, icewm has announced itself on the root window
# by then. icewm starts from an empty configuration of its own, so that the user's settings
# do not change what the tests see.
inner='wm=$1
shift
ready=$(mktemp -u)
case $wm in
    openbox) openbox --startup "touch $ready" >/dev/null 2>&1 & ;;
    icewm) ICEWM_PRIVCFG=$(mktemp -d) icewm >/dev/null 2>&1 & ;;
esac
started() {
    case $wm in
        openbox) [ -e "$ready" ] ;;
        icewm) xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" ;;
    esac
}
for _ in $(seq 200); do started && break; sleep 0.05; done
started || { echo "with-x.sh: $wm did not start" >&2; exit 2; }
rm -f "$ready"
"$@"'
exec xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$inner" with-x "$wm" "$@"
