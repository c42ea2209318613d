#!/usr/bin/env bash
# Runs a command on a private session bus whose accessibility bus is switched on, as a screen
# reader switches it on when it starts: Qt's bridge to assistive technologies then serves
# the program, and the program's accessibility notices go out.
set -euo pipefail
if [ "${1:-}" != --inside ]; then
    exec dbus-run-session -- "$0" --inside "$@"
fi
shift
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null
exec "$@"
