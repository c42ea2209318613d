// How fast the board page answers the pointer and the keyboard, timed from outside the
// program as start-up is: the pointer is moved, clicked and keys typed through the XTEST
// extension, and the time runs to the first rectangle that the X server reports drawn in the
// window that shows the answer. Where to point comes from the windows (titles, places, the
// photograph found in the main window's pixels) and from the page's layout file.
//
//   latencybench [--sessions N] [--trials K] [--verbose] SETTINGS LAYOUT REFERENCE
//       N starts of Settings and of the interaction reference in turn (50 by default), each
//       with one first opening of the Base Address popup and K trials (1 by default) of every
//       other case; prints the medians and 95th percentiles as rows of a Markdown table
//   latencybench --growth [--sessions N] [--verbose] PAGE LAYOUT...
//       N starts of PAGE (bench/growthpage) with each generated layout: start-up, memory and
//       the first hover, one tab-separated line of medians per layout

#include "ChildProcess.h"
#include "Figures.h"
#include "InputDriver.h"
#include "LayoutGeometry.h"
#include "PaintWatch.h"
#include "ProcessStats.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;
using Rect = PaintWatch::Rect;

const std::string kMainTitle = "Setup";
const std::string kHelpTitle = "Instructions for Settings utility";
const std::string kReferenceTitle = "Reference";
const std::string kReferencePopup = "Reference popup";
// The ring whose popup every case uses: it has jumpers and the edit.
const char* const kRing = "BaseHighlight";
const char* const kJumpers[] = {"BaseJumper5", "BaseJumper6", "BaseJumper7", "BaseJumper8", "BaseJumper9"};
const char* const kEdit = "BaseEdit";
// The photograph's place on the page, as the layout stretches it.
constexpr int kBoardWidth = 400;
constexpr int kBoardHeight = 399;
// The popup's Next button: centred, 44 pixels above the bottom of the client area, 58 x 25.
constexpr int kButtonWidth = 58;
constexpr int kButtonHeight = 25;
constexpr int kButtonAboveBottom = 44;

constexpr auto kWindowTimeout = 30s;
constexpr auto kAnswerTimeout = 3s;
// Quiet time before each trial, so that the answer to the last one is over.
constexpr auto kSettle = 150ms;
// Memory is read once the program has settled after its last window appeared.
constexpr auto kMemorySettle = 500ms;

struct Options
{
    int sessions = 50;
    int trials = 1;
    bool verbose = false;
    bool growth = false;
    std::vector<std::string> programs;
};

[[noreturn]] void usage()
{
    std::fprintf(stderr, "usage: latencybench [--sessions N] [--trials K] [--verbose] SETTINGS LAYOUT REFERENCE\n"
                         "       latencybench --growth [--sessions N] [--verbose] PAGE LAYOUT...\n");
    std::exit(2);
}

Options parseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--sessions" || arg == "--trials") && i + 1 < argc)
            (arg == "--sessions" ? options.sessions : options.trials) = std::atoi(argv[++i]);
        else if (arg == "--verbose")
            options.verbose = true;
        else if (arg == "--growth")
            options.growth = true;
        else if (arg.starts_with("--"))
            usage();
        else
            options.programs.push_back(arg);
    }
    if (options.sessions < 1 || options.trials < 1 || options.programs.size() < 2
        || (!options.growth && options.programs.size() != 3))
        usage();
    return options;
}

Rect moved(Rect rect, int dx, int dy) { return {rect.x + dx, rect.y + dy, rect.width, rect.height}; }
int centreX(const Rect& rect) { return rect.x + rect.width / 2; }
int centreY(const Rect& rect) { return rect.y + rect.height / 2; }
Rect placeOf(const LayoutGeometry::Component& component)
{
    return {component.left, component.top, component.width, component.height};
}
Rect unite(const Rect& a, const Rect& b)
{
    const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

// Where the photograph lies in the main window: the one block of 400 x 399 pixels that are
// not the window's white (the menu bar's rows are as wide as the window and not counted).
Rect findBoard(PaintWatch& watch, xcb_window_t window)
{
    const Rect place = watch.placeOnScreen(window);
    xcb_connection_t* connection = watch.connection();
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
        xcb_get_image_reply(connection,
                            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, uint16_t(place.width),
                                          uint16_t(place.height), ~0u),
                            nullptr),
        &std::free);
    if (!image || xcb_get_image_data_length(image.get()) < place.width * place.height * 4)
        throw std::runtime_error("cannot read the main window's pixels");
    const auto* pixels = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image.get()));
    const auto coloured = [&](int x, int y) {
        const uint32_t p = pixels[y * place.width + x];
        return ((p >> 16) & 0xff) < 0xf0 || ((p >> 8) & 0xff) < 0xf0 || (p & 0xff) < 0xf0;
    };
    int top = -1, bottom = -1;
    for (int y = 0; y < place.height; ++y) {
        int count = 0;
        for (int x = 0; x < place.width; ++x)
            count += coloured(x, y);
        const bool boardRow = count >= kBoardWidth * 3 / 4 && count <= kBoardWidth + 20;
        if (boardRow && top < 0)
            top = y;
        if (boardRow)
            bottom = y;
    }
    int left = -1, right = -1;
    for (int x = 0; top >= 0 && x < place.width; ++x) {
        int count = 0;
        for (int y = top; y <= bottom; ++y)
            count += coloured(x, y);
        if (count >= (bottom - top) * 3 / 4) {
            left = left < 0 ? x : left;
            right = x;
        }
    }
    const Rect board{left, top, right - left + 1, bottom - top + 1};
    if (top < 0 || left < 0 || std::abs(board.width - kBoardWidth) > 2 || std::abs(board.height - kBoardHeight) > 2)
        throw std::runtime_error("cannot find the photograph in the main window (found " + std::to_string(board.width)
                                 + " x " + std::to_string(board.height) + ")");
    return {left, top, kBoardWidth, kBoardHeight};
}

// What is pointed at in one program, in screen coordinates unless said otherwise.
struct Target
{
    std::string mainTitle;
    std::string popupTitle;
    Rect main;                 // the main window's client area
    Rect ring;                 // in the main window
    Rect away;                 // a spot of the main window outside the photograph
    std::vector<Rect> jumpers; // in the popup
    Rect edit;                 // in the popup
};

struct Samples
{
    std::vector<double> litFirst, popupFirst, litLater, popupLater, jumper, key, next;
};

// What Settings' windows showed, for the reference to copy.
struct Measured
{
    Rect ringInMain;
    Rect popupFrame;  // on the screen
    Rect popupClient; // its size
    Rect edit, next;
    std::vector<Rect> jumpers;
};

class Bench
{
public:
    explicit Bench(const Options& options) : m_options(options), m_input(m_watch.connection(), m_watch.root()) {}

    PaintWatch& watch() { return m_watch; }

    // Lets the X server's events in for the span without acting on them.
    void settle(std::chrono::milliseconds span) { m_watch.waitForPaints({}, Clock::now() + span); }

    void closeHelp()
    {
        if (const xcb_window_t help = m_watch.windowTitled(kHelpTitle)) {
            m_watch.closeWindow(help);
            if (!m_watch.waitForMapped(kHelpTitle, false, Clock::now() + kAnswerTimeout))
                throw std::runtime_error("the help window did not close");
        }
    }

    // Pointer onto the ring from a spot outside it: its lit ring on the main window and its
    // popup's first frame. The popup is closed again by leaving.
    void hover(const Target& target, std::vector<double>* lit, std::vector<double>* popup)
    {
        m_input.moveTo(target.away.x, target.away.y);
        if (!m_watch.waitForMapped(target.popupTitle, false, Clock::now() + kAnswerTimeout))
            throw std::runtime_error("the popup did not close when the pointer left its ring");
        settle(kSettle);
        m_watch.startDamageLog();
        m_input.moveTo(centreX(target.ring), centreY(target.ring));
        const Clock::time_point start = Clock::now();
        const Rect ringInMain = moved(target.ring, -target.main.x, -target.main.y);
        const auto ringLit = m_watch.waitForDamage(target.mainTitle, ringInMain, start + kAnswerTimeout);
        const auto shown = m_watch.waitForDamage(target.popupTitle, {}, start + kAnswerTimeout);
        if (!ringLit || !shown)
            throw std::runtime_error(std::string("no answer to the pointer entering the ring: ")
                                     + (ringLit ? "no popup" : "the ring was not lit"));
        lit->push_back(millisecondsBetween(start, *ringLit));
        popup->push_back(millisecondsBetween(start, *shown));
        m_input.moveTo(target.away.x, target.away.y);
    }

    // Opens the popup and holds it with a click on the ring; gives its client area on the screen.
    Rect holdPopup(const Target& target)
    {
        m_input.moveTo(target.away.x, target.away.y);
        m_watch.waitForMapped(target.popupTitle, false, Clock::now() + kAnswerTimeout);
        settle(kSettle);
        m_input.click(centreX(target.ring), centreY(target.ring));
        if (!m_watch.waitForMapped(target.popupTitle, true, Clock::now() + kAnswerTimeout))
            throw std::runtime_error("the popup did not open");
        settle(2 * kSettle);
        return m_watch.placeOnScreen(m_watch.windowTitled(target.popupTitle));
    }

    // A click on a jumper: the jumper repainted. Two jumpers in turn, so no click makes a
    // double click with the one before.
    void clickJumpers(const Target& target, const Rect& popup, std::vector<double>* samples)
    {
        for (int trial = 0; trial < m_options.trials; ++trial) {
            const Rect jumper = target.jumpers[std::size_t(trial % 2)];
            settle(kSettle);
            m_watch.startDamageLog();
            m_input.click(popup.x + centreX(jumper), popup.y + centreY(jumper));
            samples->push_back(await(target.popupTitle, jumper, "the jumper was not repainted"));
        }
    }

    // A character typed at the end of the edit: the jumpers repainted. The character is taken
    // back before the next trial.
    void typeIntoEdit(const Target& target, const Rect& popup, std::vector<double>* samples)
    {
        Rect jumpers = target.jumpers.front();
        for (const Rect& jumper : target.jumpers)
            jumpers = unite(jumpers, jumper);
        m_input.click(popup.x + centreX(target.edit), popup.y + centreY(target.edit));
        settle(kSettle);
        m_input.type(InputDriver::kEnd);
        for (int trial = 0; trial < m_options.trials; ++trial) {
            settle(kSettle);
            m_watch.startDamageLog();
            m_input.type('2');
            samples->push_back(await(target.popupTitle, jumpers, "the jumpers did not follow the edit"));
            settle(kSettle);
            m_input.type(InputDriver::kBackSpace);
        }
    }

    // Next in the held popup: the next popup's first frame. The first `warmUp` clicks open
    // each popup once and are not counted. Gives the title of the popup left open.
    void clickNext(std::string current, int warmUp, std::vector<double>* samples)
    {
        const std::string main = m_mainTitle;
        for (int click = 0; click < warmUp + m_options.trials; ++click) {
            settle(kSettle);
            const Rect popup = m_watch.placeOnScreen(m_watch.windowTitled(current));
            const Rect next{(popup.width - kButtonWidth) / 2, popup.height - kButtonAboveBottom, kButtonWidth,
                            kButtonHeight};
            m_watch.startDamageLog();
            m_input.click(popup.x + centreX(next), popup.y + centreY(next));
            const Clock::time_point start = Clock::now();
            const auto shown = m_watch.waitForDamage(
                [&](const std::string& title) { return !title.empty() && title != current && title != main; }, {},
                start + kAnswerTimeout);
            if (!shown)
                throw std::runtime_error("Next in \"" + current + "\" showed no popup");
            if (click >= warmUp)
                samples->push_back(millisecondsBetween(start, shown->when));
            current = shown->title;
        }
    }

    void setMainTitle(const std::string& title) { m_mainTitle = title; }

private:
    double await(const std::string& title, const Rect& area, const char* failure)
    {
        const Clock::time_point start = Clock::now();
        const auto drawn = m_watch.waitForDamage(title, area, start + kAnswerTimeout);
        if (!drawn)
            throw std::runtime_error(failure);
        return millisecondsBetween(start, *drawn);
    }

    const Options& m_options;
    PaintWatch m_watch{m_options.verbose};
    InputDriver m_input;
    std::string m_mainTitle;
};

// The page's targets once its main window shows: the ring from the layout over the
// photograph found in the window, the popup's controls from the layout.
Target pageTarget(Bench& bench, const LayoutGeometry::Components& layout)
{
    PaintWatch& watch = bench.watch();
    const xcb_window_t main = watch.windowTitled(kMainTitle);
    Target target;
    target.mainTitle = kMainTitle;
    target.main = watch.placeOnScreen(main);
    const Rect board = findBoard(watch, main);
    const LayoutGeometry::Component& ring = LayoutGeometry::find(layout, kRing);
    target.popupTitle = ring.title;
    target.ring = moved(placeOf(ring), target.main.x + board.x, target.main.y + board.y);
    target.away = {target.main.x + board.x - 100, target.main.y + board.y + kBoardHeight / 2, 1, 1};
    for (const char* jumper : kJumpers)
        target.jumpers.push_back(placeOf(LayoutGeometry::find(layout, jumper)));
    target.edit = placeOf(LayoutGeometry::find(layout, kEdit));
    return target;
}

// The number of distinct areas whose popups Next walks through: those of the ring's kind.
int areasOfKind(const LayoutGeometry::Components& layout)
{
    const std::string kind = LayoutGeometry::find(layout, kRing).highlightType;
    std::vector<std::string> titles;
    for (const auto& [name, component] : layout)
        if (component.type == "TBoardHighlight" && component.highlightType == kind
            && std::find(titles.begin(), titles.end(), component.title) == titles.end())
            titles.push_back(component.title);
    return int(titles.size());
}

// The cases up to Next: the first and later openings, then, with the popup held, the clicks
// on jumpers and the keys typed. Gives the held popup's client area on the screen.
Rect openingsClicksAndKeys(Bench& bench, const Options& options, const Target& target, Samples* samples)
{
    bench.hover(target, &samples->litFirst, &samples->popupFirst);
    for (int trial = 0; trial < options.trials; ++trial)
        bench.hover(target, &samples->litLater, &samples->popupLater);
    const Rect popup = bench.holdPopup(target);
    bench.clickJumpers(target, popup, &samples->jumper);
    bench.typeIntoEdit(target, popup, &samples->key);
    return popup;
}

Measured settingsSession(Bench& bench, const Options& options, const LayoutGeometry::Components& layout,
                         Samples* samples)
{
    PaintWatch& watch = bench.watch();
    watch.clearPaints();
    ChildProcess child(options.programs[0], options.verbose);
    watch.awaitWindows({kMainTitle, kHelpTitle}, child, kWindowTimeout);
    bench.settle(2 * kSettle);
    bench.closeHelp();
    bench.settle(2 * kSettle);
    bench.setMainTitle(kMainTitle);
    const Target target = pageTarget(bench, layout);

    const Rect popup = openingsClicksAndKeys(bench, options, target, samples);

    Measured measured;
    measured.ringInMain = moved(target.ring, -target.main.x, -target.main.y);
    measured.popupFrame = watch.frameOnScreen(watch.windowTitled(target.popupTitle));
    measured.popupClient = popup;
    measured.jumpers = target.jumpers;
    measured.edit = target.edit;
    measured.next = {(popup.width - kButtonWidth) / 2, popup.height - kButtonAboveBottom, kButtonWidth, kButtonHeight};
    bench.clickNext(target.popupTitle, areasOfKind(layout), &samples->next);
    return measured;
}

std::string rectArgument(const Rect& rect)
{
    return std::to_string(rect.x) + "," + std::to_string(rect.y) + "," + std::to_string(rect.width) + ","
           + std::to_string(rect.height);
}

void referenceSession(Bench& bench, const Options& options, const Measured& places, Samples* samples)
{
    std::vector<std::string> arguments{
        "--ring",
        rectArgument(places.ringInMain),
        "--popup",
        rectArgument({places.popupFrame.x, places.popupFrame.y, places.popupClient.width, places.popupClient.height}),
        "--edit",
        rectArgument(places.edit),
        "--next",
        rectArgument(places.next)};
    for (const Rect& jumper : places.jumpers) {
        arguments.push_back("--jumper");
        arguments.push_back(rectArgument(jumper));
    }
    PaintWatch& watch = bench.watch();
    watch.clearPaints();
    ChildProcess child(options.programs[2], options.verbose, arguments);
    watch.awaitWindows({kReferenceTitle}, child, kWindowTimeout);
    bench.settle(2 * kSettle);
    bench.setMainTitle(kReferenceTitle);

    Target target;
    target.mainTitle = kReferenceTitle;
    target.popupTitle = kReferencePopup;
    target.main = watch.placeOnScreen(watch.windowTitled(kReferenceTitle));
    target.ring = moved(places.ringInMain, target.main.x, target.main.y);
    target.away = {target.ring.x - 100, target.ring.y + 100, 1, 1};
    target.jumpers = places.jumpers;
    target.edit = places.edit;

    openingsClicksAndKeys(bench, options, target, samples);
    bench.clickNext(target.popupTitle, 1, &samples->next);
}

void latencyRow(const std::string& figure, const std::vector<double>& settings, const std::vector<double>& reference,
                const std::string& goal)
{
    const double ms = median(settings), mr = median(reference);
    std::printf("| %s (median / 95th percentile of %zu) | %.1f / %.1f ms | %.1f / %.1f ms | %.2f | | | %s |\n",
                figure.c_str(), settings.size(), ms, percentile(settings, 0.95), mr, percentile(reference, 0.95),
                ms / mr, goal.c_str());
}

void append(std::vector<double>& to, const std::vector<double>& from) { to.insert(to.end(), from.begin(), from.end()); }

void append(Samples& to, const Samples& from)
{
    for (auto member : {&Samples::litFirst, &Samples::popupFirst, &Samples::litLater, &Samples::popupLater,
                        &Samples::jumper, &Samples::key, &Samples::next})
        append(to.*member, from.*member);
}

int runLatency(const Options& options)
{
    const LayoutGeometry::Components layout = LayoutGeometry::parseFile(options.programs[1]);
    Bench bench(options);
    Samples settings, reference;
    // A session that gets no answer (on a loaded machine a window manager can lose an event)
    // is reported and run again; its samples are dropped with it.
    const int maxFailures = std::max(3, options.sessions / 5);
    int failures = 0;
    for (int session = 0; session < options.sessions;) {
        Samples settingsSamples, referenceSamples;
        const char* running = "Settings";
        try {
            const Measured places = settingsSession(bench, options, layout, &settingsSamples);
            bench.settle(2 * kSettle);
            running = "the interaction reference";
            referenceSession(bench, options, places, &referenceSamples);
            bench.settle(2 * kSettle);
        } catch (const std::runtime_error& error) {
            std::fprintf(stderr, "\nsession %d, %s: %s\n", session + 1, running, error.what());
            if (++failures > maxFailures)
                throw std::runtime_error("too many sessions failed");
            bench.settle(4 * kSettle);
            continue;
        }
        append(settings, settingsSamples);
        append(reference, referenceSamples);
        ++session;
        if (!options.verbose)
            std::fprintf(stderr, ".");
    }
    if (!options.verbose)
        std::fprintf(stderr, "\n");
    latencyRow("Pointer enters a ring → its lit ring painted, first opening", settings.litFirst, reference.litFirst,
               "≤ 1.10");
    latencyRow("Pointer enters a ring → its popup's first frame, first opening (popup built)", settings.popupFirst,
               reference.popupFirst, "≤ 1.10");
    latencyRow("Pointer enters a ring → its lit ring painted, later opening", settings.litLater, reference.litLater,
               "≤ 1.10");
    latencyRow("Pointer enters a ring → its popup's first frame, later opening", settings.popupLater,
               reference.popupLater, "≤ 1.10; 95th ≤ 16.7 ms");
    latencyRow("Click on a jumper → the jumper repainted", settings.jumper, reference.jumper, "≤ 1.10");
    latencyRow("Character typed into the base-address edit → the jumpers repainted", settings.key, reference.key,
               "≤ 1.10");
    latencyRow("Next → the next popup's first frame (popups built)", settings.next, reference.next, "≤ 1.10");
    std::fflush(stdout);
    return 0;
}

// Start-up, memory and the first hover of the page from each generated layout; one line of
// medians per layout: layout, first paint ms, CPU to first paint ms, ring lit ms, popup's
// first frame ms, resident KiB, private KiB, anonymous KiB.
int runGrowth(const Options& options)
{
    Bench bench(options);
    PaintWatch& watch = bench.watch();
    std::printf("layout\tfirst_paint_ms\tcpu_ms\tring_lit_ms\tpopup_ms\tresident_kib\tprivate_kib\tanonymous_kib\n");
    for (std::size_t page = 1; page < options.programs.size(); ++page) {
        const std::string& layoutFile = options.programs[page];
        const LayoutGeometry::Components layout = LayoutGeometry::parseFile(layoutFile);
        std::vector<double> firstPaint, cpu, lit, popup, resident, privateMemory, anonymous;
        int failures = 0;
        for (int session = 0; session < options.sessions; ++session)
            try {
                watch.clearPaints();
                ChildProcess child(options.programs[0], options.verbose, {layoutFile});
                const auto first = watch.awaitWindows({kMainTitle}, child, kWindowTimeout);
                const double cpuNow = ProcessStats::onCpuMilliseconds(child.pid());
                watch.awaitWindows({kMainTitle, kHelpTitle}, child, kWindowTimeout);
                bench.settle(std::chrono::duration_cast<std::chrono::milliseconds>(kMemorySettle));
                const ProcessStats::Memory memory = ProcessStats::memory(child.pid());
                bench.closeHelp();
                bench.settle(2 * kSettle);
                bench.setMainTitle(kMainTitle);
                bench.hover(pageTarget(bench, layout), &lit, &popup);
                // Kept once the start has given all its figures.
                cpu.push_back(cpuNow);
                firstPaint.push_back(millisecondsBetween(child.started(), first.front()));
                resident.push_back(double(memory.residentKiB));
                privateMemory.push_back(double(memory.privateKiB));
                anonymous.push_back(double(memory.anonymousKiB));
                if (!options.verbose)
                    std::fprintf(stderr, ".");
            } catch (const std::runtime_error& error) {
                // As in the latency sessions: reported and run again, within bounds.
                std::fprintf(stderr, "\n%s, start %d: %s\n", layoutFile.c_str(), session + 1, error.what());
                if (++failures > std::max(3, options.sessions / 5))
                    throw;
                --session;
            }
        const auto slash = layoutFile.find_last_of('/');
        std::printf("%s\t%.1f\t%.1f\t%.2f\t%.2f\t%.0f\t%.0f\t%.0f\n",
                    layoutFile.substr(slash == std::string::npos ? 0 : slash + 1).c_str(), median(firstPaint),
                    median(cpu), median(lit), median(popup), median(resident), median(privateMemory),
                    median(anonymous));
        std::fflush(stdout);
    }
    if (!options.verbose)
        std::fprintf(stderr, "\n");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = parseOptions(argc, argv);
    try {
        return options.growth ? runGrowth(options) : runLatency(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "latencybench: %s\n", error.what());
        return 1;
    }
}
