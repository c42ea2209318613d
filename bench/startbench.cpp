// Start-up, memory and idle cost of Settings beside two reference programs, measured from
// outside all three on the running X display, in alternating runs: the text reference (a
// window with the photograph, a menu bar and a bold header label: what any Qt page with text
// pays) and the bare reference (the photograph alone, no text). Prints the figures as rows
// of a Markdown table.
//
//   startbench [--runs N] [--idle SECONDS] [--verbose] SETTINGS TEXT-REFERENCE BARE-REFERENCE

#include "ChildProcess.h"
#include "Figures.h"
#include "PaintWatch.h"
#include "ProcessStats.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

struct Program
{
    const char* label;
    std::string path;
    // The main window's title, then the title of the last window start-up brings.
    std::vector<std::string> titles;
};

struct Options
{
    int runs = 20;
    int idleSeconds = 10;
    bool verbose = false;
    std::string settings;
    std::string textReference;
    std::string bareReference;
};

struct StartFigures
{
    std::vector<double> firstPaintMs;
    std::vector<double> cpuToFirstPaintMs;
    std::vector<double> lastWindowMs;
    std::vector<double> residentKiB;
    std::vector<double> proportionalKiB;
    std::vector<double> privateKiB;
    std::vector<double> anonymousKiB;
};

struct IdleFigures
{
    double cpuMs = 0;
    long wakeups = 0;
    ProcessStats::Waits waits;
};

constexpr auto kWindowTimeout = 30s;
// Memory is read once the program has settled after its last window appeared.
constexpr auto kSettle = 500ms;
// Time for the window manager to let go of one program's windows before the next starts.
constexpr auto kPause = 300ms;

[[noreturn]] void usage()
{
    std::fprintf(stderr, "usage: startbench [--runs N] [--idle SECONDS] [--verbose] SETTINGS TEXT-REFERENCE "
                         "BARE-REFERENCE\n");
    std::exit(2);
}

Options parseOptions(int argc, char** argv)
{
    Options options;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--runs" || arg == "--idle") && i + 1 < argc)
            (arg == "--runs" ? options.runs : options.idleSeconds) = std::atoi(argv[++i]);
        else if (arg == "--verbose")
            options.verbose = true;
        else if (arg.starts_with("--"))
            usage();
        else
            programs.push_back(arg);
    }
    if (programs.size() != 3 || options.runs < 1 || options.idleSeconds < 0)
        usage();
    options.settings = programs[0];
    options.textReference = programs[1];
    options.bareReference = programs[2];
    return options;
}

void startOnce(PaintWatch& watch, const Program& program, const Options& options, StartFigures* figures)
{
    watch.clearPaints();
    {
        ChildProcess child(program.path, options.verbose);
        // The main window alone first, to read the CPU time as close to its paint as can be.
        watch.awaitWindows({program.titles.front()}, child, kWindowTimeout);
        const double cpu = ProcessStats::onCpuMilliseconds(child.pid());
        const auto times = watch.awaitWindows(program.titles, child, kWindowTimeout);
        std::this_thread::sleep_for(kSettle);
        const double first = millisecondsBetween(child.started(), times.front());
        const double last = millisecondsBetween(child.started(), times.back());
        const long resident = ProcessStats::residentKiB(child.pid());
        const ProcessStats::Memory memory = ProcessStats::memory(child.pid());
        if (options.verbose)
            std::fprintf(stderr,
                         "%s: first paint %.1f ms (%.1f ms CPU), last window %.1f ms, %ld KiB resident, "
                         "%ld KiB PSS, %ld KiB USS, %ld KiB anonymous\n",
                         program.label, first, cpu, last, resident, memory.proportionalKiB, memory.privateKiB,
                         memory.anonymousKiB);
        if (figures) {
            figures->firstPaintMs.push_back(first);
            figures->cpuToFirstPaintMs.push_back(cpu);
            figures->lastWindowMs.push_back(last);
            figures->residentKiB.push_back(double(resident));
            figures->proportionalKiB.push_back(double(memory.proportionalKiB));
            figures->privateKiB.push_back(double(memory.privateKiB));
            figures->anonymousKiB.push_back(double(memory.anonymousKiB));
        }
    }
    std::this_thread::sleep_for(kPause);
}

IdleFigures idleOnce(PaintWatch& watch, const Program& program, const Options& options)
{
    const std::chrono::milliseconds span = std::chrono::seconds(options.idleSeconds);
    watch.clearPaints();
    IdleFigures idle;
    {
        ChildProcess child(program.path, options.verbose);
        watch.awaitWindows(program.titles, child, kWindowTimeout);
        std::this_thread::sleep_for(1s);
        const double cpuBefore = ProcessStats::cpuMilliseconds(child.pid());
        const long switchesBefore = ProcessStats::voluntarySwitches(child.pid());
        std::this_thread::sleep_for(span);
        idle.cpuMs = ProcessStats::cpuMilliseconds(child.pid()) - cpuBefore;
        idle.wakeups = ProcessStats::voluntarySwitches(child.pid()) - switchesBefore;
        // Traced apart from the span above, so strace's own cost stays out of the CPU time.
        idle.waits = ProcessStats::traceWaits(child.pid(), span);
    }
    std::this_thread::sleep_for(kPause);
    return idle;
}

// A row without ratios: Settings, the text reference, the bare reference, the goal.
void row(const std::string& figure, const std::string& settings, const std::string& text, const std::string& bare,
         const std::string& goal)
{
    std::printf("| %s | %s | %s | | %s | | %s |\n", figure.c_str(), settings.c_str(), text.c_str(), bare.c_str(),
                goal.c_str());
}

// A figure of all three programs with both ratios to Settings'; the goal is that of the first.
void ratioRow(const std::string& figure, const char* pattern, double settings, double text, double bare,
              const std::string& goal)
{
    std::printf("| %s | %s | %s | %s | %s | %s | %s |\n", figure.c_str(), format(pattern, settings).c_str(),
                format(pattern, text).c_str(), format("%.2f", settings / text).c_str(), format(pattern, bare).c_str(),
                format("%.2f", settings / bare).c_str(), goal.c_str());
}

double medianOf(const std::vector<double>& values, double scale = 1) { return median(values) / scale; }

void printStart(const Options& options, const StartFigures& settings, const StartFigures& text,
                const StartFigures& bare)
{
    const std::string runs = " (median of " + std::to_string(options.runs) + ")";
    ratioRow("Start to main window's first paint" + runs, "%.1f ms", medianOf(settings.firstPaintMs),
             medianOf(text.firstPaintMs), medianOf(bare.firstPaintMs), "≤ 1.10");
    ratioRow("CPU time up to the main window's first paint (all threads, median)", "%.1f ms",
             medianOf(settings.cpuToFirstPaintMs), medianOf(text.cpuToFirstPaintMs), medianOf(bare.cpuToFirstPaintMs),
             "≤ 1.05");
    row("Start to help window shown" + runs, format("%.1f ms", medianOf(settings.lastWindowMs)), "–", "–", "");
    ratioRow("Resident memory after start (VmRSS, median)", "%.1f MiB", medianOf(settings.residentKiB, 1024),
             medianOf(text.residentKiB, 1024), medianOf(bare.residentKiB, 1024), "≤ 1.10");
    ratioRow("Proportional memory after start (PSS, median)", "%.1f MiB", medianOf(settings.proportionalKiB, 1024),
             medianOf(text.proportionalKiB, 1024), medianOf(bare.proportionalKiB, 1024), "reported");
    ratioRow("Private memory after start (USS, median)", "%.1f MiB", medianOf(settings.privateKiB, 1024),
             medianOf(text.privateKiB, 1024), medianOf(bare.privateKiB, 1024), "reported");
    ratioRow("Anonymous memory after start (heap, stacks, images; median)", "%.1f MiB",
             medianOf(settings.anonymousKiB, 1024), medianOf(text.anonymousKiB, 1024),
             medianOf(bare.anonymousKiB, 1024), "reported");
}

void printIdle(const Options& options, const IdleFigures& settings, const IdleFigures& text, const IdleFigures& bare)
{
    const std::string span = " over " + std::to_string(options.idleSeconds) + " s idle";
    const auto waits = [](const IdleFigures& idle) {
        return std::to_string(idle.waits.timedOut) + " of " + std::to_string(idle.waits.finished);
    };
    row("CPU time" + span, format("%.0f ms", settings.cpuMs), format("%.0f ms", text.cpuMs),
        format("%.0f ms", bare.cpuMs), "0");
    row("Wake-ups (voluntary context switches)" + span, std::to_string(settings.wakeups), std::to_string(text.wakeups),
        std::to_string(bare.wakeups), "0");
    row("Waits ended by their timeout, of all waits (strace)" + span, waits(settings), waits(text), waits(bare), "0");
}

void progress(const Options& options, const char* what)
{
    if (!options.verbose)
        std::fprintf(stderr, "%s", what);
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = parseOptions(argc, argv);
    const Program settings{"Settings", options.settings, {"Setup", "Instructions for Settings utility"}};
    const Program text{"Text reference", options.textReference, {"Text reference"}};
    const Program bare{"Bare reference", options.bareReference, {"Reference"}};
    try {
        PaintWatch watch(options.verbose);
        // One uncounted start each fills the file and font caches.
        for (const Program* program : {&settings, &text, &bare})
            startOnce(watch, *program, options, nullptr);
        StartFigures settingsStart, textStart, bareStart;
        for (int run = 0; run < options.runs; ++run) {
            startOnce(watch, settings, options, &settingsStart);
            startOnce(watch, text, options, &textStart);
            startOnce(watch, bare, options, &bareStart);
            progress(options, ".");
        }
        progress(options, "\n");
        std::printf("| Figure | Settings | Reference | Ratio | Bare window | Ratio | Goal |\n"
                    "|---|---|---|---|---|---|---|\n");
        printStart(options, settingsStart, textStart, bareStart);
        if (options.idleSeconds > 0) {
            const IdleFigures settingsIdle = idleOnce(watch, settings, options);
            const IdleFigures textIdle = idleOnce(watch, text, options);
            printIdle(options, settingsIdle, textIdle, idleOnce(watch, bare, options));
        }
        std::fflush(stdout);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startbench: %s\n", error.what());
        return 1;
    }
    return 0;
}
