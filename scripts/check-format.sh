#!/usr/bin/env bash
# Fails when a C++ file of the repository is not formatted as .clang-format says, and shows
# how clang-format would change it. Run with --fix to format them in place.
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=clang-format-14 # one version: another formats some constructs differently
command -v $formatter >/dev/null || { echo "check-format.sh: $formatter is not installed (scripts/install-deps.sh)" >&2; exit 2; }
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --fix ]; then
    exec $formatter -i "${files[@]}"
fi
# One run over every file; the files it names are shown with the changes it wants.
report=$($formatter --dry-run --Werror "${files[@]}" 2>&1) && exit 0
mapfile -t unformatted < <(grep -o '^[^:]*:[0-9]*:[0-9]*: error' <<<"$report" | cut -d: -f1 | sort -u)
[ ${#unformatted[@]} -gt 0 ] || { echo "$report" >&2; exit 1; }
for file in "${unformatted[@]}"; do
    echo "check-format.sh: $file is not formatted; scripts/check-format.sh --fix formats it:" >&2
    $formatter "$file" | diff -u "$file" - >&2 || true
done
exit 1
