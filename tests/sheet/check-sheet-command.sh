#!/usr/bin/env bash
# The command line as a script uses it, on a machine without a display: --sheet writes the
# jumper sheet of a settings file (or of the starting settings) and ends; a bad settings file,
# a place that cannot be written and bad arguments end the program with a message.
#
#   check-sheet-command.sh <Settings binary>
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
# Runs the program with no display at all.
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@"; }
# Runs it expecting the status $1; its output goes to $work/out and $work/err.
run_ending() {
    local expected=$1 status=0
    shift
    run "$@" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq "$expected" ] || { cat "$work/err" >&2; fail "'$*' ended with $status, not $expected"; }
}

cat >"$work/card.vt4400" <<'END'
{
    "format": "jumper-settings",
    "version": 1,
    "card": "VT-4400",
    "baseAddress": "2a1",
    "irq": "IRQ 12",
    "dacRange": "±10V",
    "invertedBits": [2],
    "twelveVoltSource": "External ±12V"
}
END

# The sheet of a settings file as a PDF that a standard tool reads.
before=$(date +%F)
run_ending 0 --sheet "$work/card.pdf" "$work/card.vt4400"
after=$(date +%F)
[ ! -s "$work/out" ] || fail "--sheet printed: $(cat "$work/out")"
text=$(pdftotext "$work/card.pdf" - | tr -s ' \n' '  ')
for words in "NORVIK VT-4400 jumper settings" "2a1 hex, set on the card as 2A0 hex" "IRQ 12" "±10V" \
             "bit 2 inverted" "External ±12V" "DAC A/C 5V"; do
    grep -qF "$words" <<<"$text" || fail "the PDF lacks '$words': $text"
done
grep -qF "$before" <<<"$text" || grep -qF "$after" <<<"$text" || fail "the PDF does not carry today's date"

# The starting settings as a PNG picture and an SVG drawing.
run_ending 0 --sheet "$work/start.png"
[ "$(head -c 8 "$work/start.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "start.png is no PNG"
run_ending 0 --sheet "$work/start.svg"
grep -q "<svg" "$work/start.svg" && grep -q "<title>NORVIK VT-4400 jumper settings</title>" "$work/start.svg" \
    || fail "start.svg is no SVG drawing of the sheet"

# A bad settings file: status 1, one message naming the file and the fault, no sheet.
printf '{"format": "jumper-settings", "version": 2}' >"$work/future.vt4400"
run_ending 1 --sheet "$work/future.pdf" "$work/future.vt4400"
grep -qxF "Cannot open the settings file \"$work/future.vt4400\": it was written in a newer version of the format (2) than this program reads (1)." "$work/err" \
    || fail "the message for a future file: $(cat "$work/err")"
[ ! -e "$work/future.pdf" ] || fail "a sheet was written for a bad file"

# A folder that does not exist: status 1 and the reason.
run_ending 1 --sheet "$work/none/card.pdf" "$work/card.vt4400"
grep -qF "Cannot write the jumper sheet \"$work/none/card.pdf\"" "$work/err" || fail "the message for no folder: $(cat "$work/err")"

# Bad arguments: the usage on standard error, status 2, nothing written.
bad_arguments=(
    "--sheet"
    "--sheet|$work/card.doc"
    "--sheet|$work/refused.pdf|$work/card.vt4400|$work/other.vt4400"
    "--paper|A4"
)
for joined in "${bad_arguments[@]}"; do
    IFS='|' read -r -a arguments <<<"$joined"
    run_ending 2 "${arguments[@]}"
    [ ! -s "$work/out" ] && grep -q "^Usage: $program \[options\] \[settings-file\]" "$work/err" \
        || fail "'${arguments[*]}' did not print the usage on standard error"
done
[ ! -e "$work/card.doc" ] && [ ! -e "$work/refused.pdf" ] || fail "a refused command line wrote a file"

# --help names the sheet and the settings file; --version answers too.
run_ending 0 --help
grep -q "^  --sheet <out>" "$work/out" && grep -q "^  settings-file" "$work/out" || fail "--help lacks --sheet or the file"
run_ending 0 --version
grep -Eq "^[a-z0-9-]+ [0-9.]+$" "$work/out" || fail "--version printed: $(cat "$work/out")"
echo "the sheet command works without a display"
