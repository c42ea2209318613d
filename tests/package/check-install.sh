#!/usr/bin/env bash
# Installs a finished build into a scratch prefix as `cmake --install` does, checks that the
# command, its manual page, the desktop entry, the metainfo and the settings files' MIME type
# are there, and runs the installed command headless.
#
# Usage: check-install.sh <build directory> <application id> <command> <settings files' MIME type>
set -euo pipefail
source "$(dirname "$0")/common.sh"

build=$1
app_id=$2
command=$3
mime_type=$4

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1 \
    || { cat "$prefix/install.log" >&2; fail "cmake --install failed"; }

for path in "bin/$command" "share/man/man1/$command.1.gz" "share/applications/$app_id.desktop" \
            "share/metainfo/$app_id.metainfo.xml" "share/icons/hicolor/scalable/apps/$app_id.svg" \
            "share/mime/packages/$app_id.xml"; do
    [ -f "$prefix/$path" ] || fail "the installation lacks $path"
done
[ -x "$prefix/bin/$command" ] || fail "bin/$command is not executable"
grep -q "<mime-type type=\"$mime_type\">" "$prefix/share/mime/packages/$app_id.xml" \
    || fail "the installed MIME file does not define $mime_type"

runs_for_two_seconds "$prefix/bin/$command" "$prefix/run.log"
