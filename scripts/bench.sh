#!/usr/bin/env bash
# Measures Settings beside its yardsticks and prints one Markdown table: start-up, memory and
# idle cost against a window with the photograph, a menu bar and a header label, and against
# the bare window (bench/startbench); interaction latencies against a minimal Qt program
# (bench/latencybench); the ring and photograph benchmarks (bench/bench_rings); and how
# start-up, the first hover and memory grow with the page's rings and panels and with the
# photograph's pixels (bench/growthpage), drawn as docs/bench-growth.png.
# Builds what it needs in Release into build-bench/; nothing of it is in the default build.
#
#   scripts/bench.sh [--runs N] [--idle SECONDS] [--sessions N] [--growth-sessions N] [--verbose]
#
# --runs and --idle go to startbench (20 and 10 by default), --sessions to latencybench (50
# starts of each program), --growth-sessions to the growth runs (10 starts of each page).
set -euo pipefail
cd "$(dirname "$0")/.."
start_options=() latency_options=() growth_sessions=10 verbose=()
while [ $# -gt 0 ]; do
    case $1 in
        --runs|--idle) start_options+=("$1" "$2"); shift 2 ;;
        --sessions) latency_options+=(--sessions "$2"); shift 2 ;;
        --growth-sessions) growth_sessions=$2; shift 2 ;;
        --verbose) verbose=(--verbose); shift ;;
        *) echo "usage: scripts/bench.sh [--runs N] [--idle SECONDS] [--sessions N] [--growth-sessions N] [--verbose]" >&2
           exit 2 ;;
    esac
done

scripts/install-deps.sh libbenchmark-dev libxcb-damage0-dev libxcb-xtest0-dev pkg-config strace gnuplot-nox
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-bench -j2 --target Settings reference textreference interactionreference growthpage \
    startbench latencybench bench_rings >&2
echo "Load average before the runs: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores" >&2

# The generated pages: the page's rings and panels 1, 4 and 16 times over the page's own
# photograph, and the page once over its photograph drawn 1200, 2400 and 4096 pixels wide.
growth=build-bench/growth
mkdir -p $growth
for copies in 1 4 16; do build-bench/bench/growthpage --write $growth $copies 600; done
build-bench/bench/growthpage --write $growth 1 1200 2400 4096
pages=()
for page in 1x-600 4x-600 16x-600 1x-1200 1x-2400 1x-4096; do pages+=("$growth/page-$page.layout"); done

# Raised priority, where allowed, for the X server, the window manager and the programs
# alike: other work on a shared machine then disturbs the times less.
priority=()
nice -n -10 true 2>/dev/null && priority=(nice -n -10)
bin=build-bench/bench
"${priority[@]}" scripts/with-x.sh $bin/startbench "${start_options[@]}" "${verbose[@]}" \
    build-bench/Settings $bin/textreference $bin/reference
"${priority[@]}" scripts/with-x.sh $bin/latencybench "${latency_options[@]}" "${verbose[@]}" \
    build-bench/Settings resources/MainForm.layout $bin/interactionreference
"${priority[@]}" scripts/with-x.sh $bin/latencybench --growth --sessions "$growth_sessions" "${verbose[@]}" \
    $bin/growthpage "${pages[@]}" >$growth/growth.tsv

# CPU time of one pass, median of five repetitions; rows in the table's columns.
$bin/bench_rings --benchmark_filter='renderAllRings|decodePhotograph' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
awk -F, '
    $1 == "\"renderAllRings_median\""   { label = "Rendering all 45 ring images of the page (CPU, median)" }
    $1 == "\"decodePhotograph_median\"" { label = "Decoding the photograph, 600 × 598 progressive JPEG (CPU, median)" }
    label != "" { printf "| %s | %.2f ms | | | | | |\n", label, $4 / ($5 == "us" ? 1000 : 1); label = "" }'

# The growth rows: each page beside the page as it is (1 ×, 600 pixels wide).
awk -F'\t' '
    NR == 1 { next }
    {
        split($1, name, /[-x.]/); copies = name[2]; width = name[4]
        if (NR == 2) { paint = $2; hover = $5; anon = $8 }
        printf "| Generated page, %d × rings and panels, photograph %d px wide: first paint / first hover (popup) / anonymous memory | %.1f ms / %.1f ms / %.1f MiB | | × %.2f / %.2f / %.2f | | | linear |\n",
            copies, width, $2, $5, $8 / 1024, $2 / paint, $5 / hover, $8 / anon
    }' $growth/growth.tsv

# The plot: each figure against the number of rings and against the photograph's pixels.
awk -F'\t' 'NR > 1 { split($1, n, /[-x.]/); if (n[4] == 600) print n[2], $2, $3, $5, $6 / 1024, $8 / 1024 }' \
    $growth/growth.tsv >$growth/rings.dat
awk -F'\t' 'NR > 1 { split($1, n, /[-x.]/); if (n[2] == 1) print n[4] * int(n[4] * 598 / 600 + 0.5) / 1e6, $2, $3, $5, $6 / 1024, $8 / 1024 }' \
    $growth/growth.tsv >$growth/pixels.dat
mkdir -p docs
gnuplot <<PLOT
set terminal pngcairo size 1200,800 font ",10"
set output "docs/bench-growth.png"
set multiplot layout 2,2 title "How the page's cost grows (medians of $growth_sessions starts each; load average $(cut -d' ' -f1 /proc/loadavg))"
set key top left
set grid
set xlabel "rings and panels (× the page's)"
set ylabel "ms"
set y2label "first hover, ms"
set y2tics
set ytics nomirror
set y2range [0:*]
set yrange [0:*]
plot "$growth/rings.dat" using 1:2 with linespoints title "start to first paint", \
     "" using 1:3 with linespoints title "CPU to first paint", \
     "" using 1:4 axes x1y2 with linespoints title "first hover: popup's first frame (right axis)"
unset y2label
unset y2tics
set ylabel "MiB"
plot "$growth/rings.dat" using 1:5 with linespoints title "resident", "" using 1:6 with linespoints title "anonymous"
set xlabel "photograph (megapixels)"
set ylabel "ms"
set y2label "first hover, ms"
set y2tics
plot "$growth/pixels.dat" using 1:2 with linespoints title "start to first paint", \
     "" using 1:3 with linespoints title "CPU to first paint", \
     "" using 1:4 axes x1y2 with linespoints title "first hover: popup's first frame (right axis)"
unset y2label
unset y2tics
set ylabel "MiB"
plot "$growth/pixels.dat" using 1:5 with linespoints title "resident", "" using 1:6 with linespoints title "anonymous"
unset multiplot
PLOT
echo "Growth plot: docs/bench-growth.png" >&2
