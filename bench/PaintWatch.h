#pragma once
// Sees from outside a program when its windows first reach the screen, and when later
// drawing reaches them. Every window made on the root of the X display gets a DAMAGE object
// that reports each drawn rectangle; the first report for a window is the moment its owner's
// first drawing landed in it. Windows are told apart by their titles.

#include <xcb/xcb.h>

#include "ChildProcess.h"

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class PaintWatch
{
public:
    using Clock = std::chrono::steady_clock;

    // Connects to the display named by DISPLAY and starts watching the root window.
    // Throws std::runtime_error without a display or without the DAMAGE extension.
    explicit PaintWatch(bool verbose = false);
    ~PaintWatch();
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;

    // Forgets the paints seen so far; windows that exist stay watched.
    void clearPaints() { m_paints.clear(); }

    struct Rect
    {
        int x = 0, y = 0, width = 0, height = 0;
        bool intersects(const Rect& other) const
        {
            return x < other.x + other.width && other.x < x + width && y < other.y + other.height
                   && other.y < y + height;
        }
        bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    };

    // From now on every drawn rectangle is kept until the next call: the figures of interaction.
    void startDamageLog()
    {
        m_damage.clear();
        m_logging = true;
    }

    struct Drawn
    {
        Clock::time_point when;
        std::string title;
    };
    // Waits for the first rectangle drawn since startDamageLog() in a window whose title
    // matches that overlaps `area` (in the window's coordinates; an empty area takes any), or
    // until the deadline. Gives when it arrived and in which window.
    std::optional<Drawn> waitForDamage(const std::function<bool(const std::string&)>& titleMatches, const Rect& area,
                                       Clock::time_point deadline);
    std::optional<Clock::time_point> waitForDamage(const std::string& title, const Rect& area,
                                                   Clock::time_point deadline);

    // Waits for the first paints of the program's windows with these titles, for at most
    // `timeout` from its start; gives when each came. Throws std::runtime_error when one does
    // not come, and as soon as the program has ended without it.
    std::vector<Clock::time_point> awaitWindows(const std::vector<std::string>& titles, ChildProcess& child,
                                                std::chrono::seconds timeout);

    // The newest watched window with this title; 0 when there is none.
    xcb_window_t windowTitled(const std::string& title);
    // A window's place on the screen, without its frame; empty when it is gone.
    Rect placeOnScreen(xcb_window_t window);
    // The place of the window with the frame a window manager put round it.
    Rect frameOnScreen(xcb_window_t window);
    // Asks the window to close as its close box would (WM_DELETE_WINDOW).
    void closeWindow(xcb_window_t window);
    bool isMapped(xcb_window_t window);
    // Waits until the window with this title is mapped (or unmapped), or until the deadline.
    bool waitForMapped(const std::string& title, bool mapped, Clock::time_point deadline);

    xcb_connection_t* connection() const { return m_connection; }
    xcb_window_t root() const { return m_root; }

    // Waits until a window with each of the titles has been painted, or until the deadline.
    // Gives, per title, when its first paint arrived; empty for a title that did not come.
    std::vector<std::optional<Clock::time_point>> waitForPaints(const std::vector<std::string>& titles,
                                                                Clock::time_point deadline);

private:
    struct Watched
    {
        uint32_t damage = 0;
        bool painted = false;
        long made = 0;     // the order in which windows were made
        std::string title; // read when it first drew, or asked for
    };
    struct Damage
    {
        xcb_window_t window;
        Rect area;
        Clock::time_point when;
    };
    struct Paint
    {
        std::string title;
        Clock::time_point when;
    };

    void handle(xcb_generic_event_t* event, Clock::time_point when);
    // Handles the events that have come, then waits for more until the deadline or `done`.
    template <typename Done>
    bool waitUntil(Done done, Clock::time_point deadline);
    const std::string& cachedTitle(xcb_window_t window);
    void watch(xcb_window_t window);
    void forget(xcb_window_t window);
    void painted(xcb_window_t window, Clock::time_point when);
    std::string titleOf(xcb_window_t window);
    std::optional<Clock::time_point> paintOf(const std::string& title) const;
    xcb_atom_t atom(const char* name);

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    uint8_t m_damageEventBase = 0;
    xcb_atom_t m_netWmName = 0;
    xcb_atom_t m_utf8String = 0;
    xcb_atom_t m_wmProtocols = 0;
    xcb_atom_t m_wmDeleteWindow = 0;
    bool m_verbose = false;
    std::map<xcb_window_t, Watched> m_windows;
    std::vector<Paint> m_paints;
    long m_made = 0;
    bool m_logging = false;
    std::vector<Damage> m_damage;
};
