#!/usr/bin/env bash
# Builds the Debian package from a finished build and checks it as a distribution would:
# the files it holds and the libraries it declares, lintian without an error or a warning,
# the manual page, the copyright file and changelog, the names and the version every part
# gives. Then it unpacks the package into a scratch root, validates the desktop entry, the
# metainfo and the settings files' MIME type, answers --help and --version without a
# display, runs the unpacked program headless and, in a virtual X server, checks the
# window's class against the desktop entry.
#
# Usage: check-package.sh <built program> <CPackConfig.cmake> <application id> <command> <version>
#                         <settings files' MIME type>
set -euo pipefail
here=$(dirname "$0")
source "$here/common.sh"

program=$1
cpack_config=$2
app_id=$3
command=$4
version=$5
mime_type=$6

[ -x "$program" ] || fail "the program $program is not built; build the Settings target first"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- Build the package -------------------------------------------------------------------
if ! cpack --config "$cpack_config" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack could not build the package"
fi
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}
echo "built $(basename "$deb")"

# --- What it holds -------------------------------------------------------------------------
contents=$(dpkg-deb -c "$deb")
doc=./usr/share/doc/$(dpkg-deb -f "$deb" Package)
expected=(
    "./usr/bin/$command"
    "./usr/share/man/man1/$command.1.gz"
    "$doc/copyright"
    "$doc/changelog.gz"
    "./usr/share/applications/$app_id.desktop"
    "./usr/share/metainfo/$app_id.metainfo.xml"
    "./usr/share/mime/packages/$app_id.xml"
    "./usr/share/icons/hicolor/scalable/apps/$app_id.svg"
)
for size in 16 32 48 64 128 256; do
    expected+=("./usr/share/icons/hicolor/${size}x$size/apps/$app_id.png")
done
for path in "${expected[@]}"; do
    # Columns of dpkg-deb -c: mode, owner, size, date, time, path.
    awk -v p="$path" '$6 == p { found = 1 } END { exit !found }' <<<"$contents" \
        || fail "the package lacks $path"
done
awk -v p="./usr/bin/$command" '$6 == p && $1 ~ /^-rwxr-xr-x$/ && $2 == "root/root" { ok = 1 }
     END { exit !ok }' <<<"$contents" \
    || fail "/usr/bin/$command is not an executable owned by root"
# The command is the only file in /usr/bin: the build tree's name is not installed.
bin_files=$(awk '$6 ~ /^\.\/usr\/bin\/./ { print $6 }' <<<"$contents")
[ "$bin_files" = "./usr/bin/$command" ] || fail "/usr/bin holds: $bin_files"

# --- What it declares ----------------------------------------------------------------------
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# Library package names may carry an ABI suffix (t64, ...) on other releases.
for library in 'libqt6core6[a-z0-9]*' 'libqt6gui6[a-z0-9]*' 'libqt6widgets6[a-z0-9]*' \
               'libjpeg[a-z0-9.-]*'; do
    grep -Eq "(^|, )$library( \(|,|$)" <<<"$depends" \
        || fail "Depends does not name a package matching $library"
done
for field in Package Version Architecture Maintainer Section Description Homepage; do
    [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "the control field $field is empty"
done
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] \
    || fail "the package is not built for $(dpkg --print-architecture)"

# --- lintian: no error and no warning (informational tags are shown, not failed) ---------
lintian --fail-on error,warning --display-info "$deb" || fail "lintian reports errors or warnings"

# --- Unpacked: the files themselves --------------------------------------------------------
root=$work/root
dpkg-deb -x "$deb" "$root"
installed=$root/usr/bin/$command
desktop=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
man_page=$root/usr/share/man/man1/$command.1.gz

desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
# --strict fails on warnings and infos as well as errors.
appstreamcli validate --no-net --strict --pedantic "$metainfo" || fail "the metainfo does not validate"

# The names: the desktop entry and the metainfo start the command the package installs.
grep -qx "Exec=$command %f" "$desktop" || fail "the desktop entry does not run $command with a file"
grep -qx "Name=VT-4400 Settings" "$desktop" || fail "the desktop entry is not named VT-4400 Settings"
grep -q "<binary>$command</binary>" "$metainfo" || fail "the metainfo does not provide $command"
grep -q "<name>VT-4400 Settings</name>" "$metainfo" || fail "the metainfo is not named VT-4400 Settings"
grep -q "<project_license>MIT</project_license>" "$metainfo" || fail "the metainfo names no MIT licence"

# Settings files: the package's MIME type, which the desktop entry and the metainfo name, builds
# into a MIME database that knows the files by their extension.
grep -qx "MimeType=$mime_type;" "$desktop" || fail "the desktop entry does not declare $mime_type"
grep -q "<mediatype>$mime_type</mediatype>" "$metainfo" || fail "the metainfo does not provide $mime_type"
mime_db=$work/mime
mkdir -p "$mime_db/packages"
cp "$root/usr/share/mime/packages/$app_id.xml" "$mime_db/packages/"
update-mime-database "$mime_db" || fail "update-mime-database refuses the package's MIME type"
[ -f "$mime_db/$mime_type.xml" ] || fail "the MIME database has no $mime_type"
grep -qx "50:$mime_type:\*\.vt4400" "$mime_db/globs2" || fail "the MIME database does not know *.vt4400: $(cat "$mime_db/globs2")"
grep -qx "$mime_type application/json" "$mime_db/subclasses" || fail "$mime_type is not a kind of JSON"

# The copyright file: machine-readable, the whole project under the MIT licence with the
# licence's text. lintian has checked its syntax.
copyright=$root/${doc#./}/copyright
head -n1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || fail "the copyright file is not in the machine-readable format"
awk 'BEGIN { RS = "" } /^Files: \*\n/ && /\nLicense: MIT\n?$/ { found = 1 } END { exit !found }' "$copyright" \
    || fail "the copyright file's 'Files: *' paragraph does not name the MIT licence"
grep -q '^ Permission is hereby granted, free of charge' "$copyright" \
    || fail "the copyright file lacks the MIT licence's text"

# The manual page renders without a warning from man or groff.
rendered=$(MANWIDTH=80 man --warnings -l "$man_page" 2>"$work/man.log") || fail "man cannot render the manual page"
[ ! -s "$work/man.log" ] || { cat "$work/man.log" >&2; fail "man warns about the manual page"; }
grep -q "^NAME" <<<"$rendered" || fail "the manual page has no NAME section"
grep -Eq "^ +$command +- " <<<"$rendered" || fail "the manual page is not named $command"
grep -Eq "^ +-h, --help" <<<"$rendered" || fail "the manual page does not list --help"

# One version everywhere: the build's, the package's, --version's, the metainfo's current
# release, the manual page's and the changelog's latest entry.
version_line=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$installed" --version) \
    || fail "$command --version failed without a display"
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n1)
man_version=$(zcat "$man_page" | sed -n 's/^\.TH [^"]*"[^"]*" "[^"]*" "\([^"]*\)".*/\1/p')
changelog=$(zcat "$root/${doc#./}/changelog.gz" | head -n1)
for given in "package: $(dpkg-deb -f "$deb" Version)" "--version: ${version_line#"$command "}" \
             "metainfo: $release" "manual page: ${man_version#"$command "}" \
             "changelog: $(sed -n 's/^[^ ]* (\([^)]*\)).*/\1/p' <<<"$changelog")"; do
    [ "${given#*: }" = "$version" ] || fail "version of the $given; the build's is $version"
done
[ "$version_line" = "$command $version" ] || fail "--version prints '$version_line'"

# Without a display, --help answers and a bad argument is refused with the usage and status 2.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$installed" --help >"$work/help.txt" \
    || fail "$command --help failed without a display"
grep -q "^Usage: $installed \[options\]" "$work/help.txt" || fail "--help prints no usage line"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$installed" --no-such-option \
    >"$work/bad.out" 2>"$work/bad.err" || status=$?
[ "$status" -eq 2 ] || fail "a bad argument ended $command with status $status, not 2"
[ ! -s "$work/bad.out" ] && grep -q "^Usage: " "$work/bad.err" \
    || fail "a bad argument did not print the usage on standard error"

# --- Unpacked: the program runs ------------------------------------------------------------
runs_for_two_seconds "$installed" "$work/run.log"
# The window's class against the desktop entry needs a real X server; no window manager is
# needed for it, since the program sets WM_CLASS itself.
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$here/window-class.sh" "$installed" "$desktop"
