#!/usr/bin/env bash
# Installs a finished build into a scratch prefix as `cmake --install` does, checks that the
# command, its manual page, the desktop entry and the metainfo are there, and runs the
# installed command headless.
#
# Usage: check-install.sh <build directory> <application id> <command>
set -euo pipefail
source "$(dirname "$0")/common.sh"

build=$1
app_id=$2
command=$3

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1 \
    || { cat "$prefix/install.log" >&2; fail "cmake --install failed"; }

for path in "bin/$command" "share/man/man1/$command.1.gz" "share/applications/$app_id.desktop" \
            "share/metainfo/$app_id.metainfo.xml" "share/icons/hicolor/scalable/apps/$app_id.svg"; do
    [ -f "$prefix/$path" ] || fail "the installation lacks $path"
done
[ -x "$prefix/bin/$command" ] || fail "bin/$command is not executable"

runs_for_two_seconds "$prefix/bin/$command" "$prefix/run.log"
