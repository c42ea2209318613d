#!/usr/bin/env bash
# Runs the real program in the X server it is given (DISPLAY) as desktops that do not go its
# way: with no font installed at all, with a platform theme Qt does not know, and in an X server
# of its own without a window manager. In each it must start, open its help window, start the
# tour on Return so that the Base Address popup opens, keep that popup on the screen, and still
# be running after a few seconds.
#
#   run-in-odd-desktops.sh <Settings binary>
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A font configuration that lists no font directory: no face is installed.
cat >"$work/no-fonts.conf" <<'CONF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>/nonexistent</dir><cachedir>CACHE</cachedir></fontconfig>
CONF
sed -i "s|CACHE|$work/font-cache|" "$work/no-fonts.conf"

# The id of the visible window titled exactly $1, once there is one.
window() {
    local id
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) && [ -n "$id" ] && { echo "$id"; return; }
        sleep 0.05
    done
    return 1
}

# One run: the program under the environment given as arguments, in the current DISPLAY.
run() {
    local case=$1
    shift
    env "$@" "$program" >"$work/out" 2>&1 &
    local pid=$!
    local failed=""
    if ! window "Instructions for Settings utility" >/dev/null; then
        failed="no help window"
    else
        # Focused directly: there may be no window manager to activate it.
        xdotool windowfocus --sync "$(window "Instructions for Settings utility")" key Return
        local popup
        if ! popup=$(window "Base Address"); then
            failed="no popup after Return"
        else
            local X Y WIDTH HEIGHT SCREEN WINDOW sw sh
            eval "$(xdotool getwindowgeometry --shell "$popup")"
            read -r sw sh < <(xdotool getdisplaygeometry)
            if [ "$X" -lt 0 ] || [ "$Y" -lt 0 ] || [ $((X + WIDTH)) -gt "$sw" ] || [ $((Y + HEIGHT)) -gt "$sh" ]; then
                failed="popup at $X,$Y ${WIDTH}x$HEIGHT, off the ${sw}x$sh screen"
            fi
        fi
    fi
    sleep 2
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid" || failed="ended by itself with status $? ${failed}"
    else
        kill "$pid"
        wait "$pid" 2>/dev/null || true
    fi
    if [ -n "$failed" ]; then
        echo "$case: $failed" >&2
        cat "$work/out" >&2
        return 1
    fi
    echo "$case: works"
}

status=0
run "no font installed" FONTCONFIG_FILE="$work/no-fonts.conf" || status=1
run "unknown platform theme" QT_QPA_PLATFORMTHEME=no-such-theme || status=1
# No window manager: an X server of its own, nothing but the program in it.
xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash -c "$(declare -f window run); work=$work program=$program; run 'no window manager'" 2>&1 |
    grep -v "XGetInputFocus returned the focused window" || status=1
exit $status
