#include "PaintWatch.h"

#include <xcb/damage.h>

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> reply(T* raw)
{
    return Reply<T>(raw, &std::free);
}

} // namespace

PaintWatch::PaintWatch(bool verbose) : m_verbose(verbose)
{
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    const auto fail = [this](const char* message) {
        xcb_disconnect(m_connection);
        throw std::runtime_error(message);
    };
    if (xcb_connection_has_error(m_connection))
        fail("cannot open the X display (is DISPLAY set?)");
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(m_connection, &xcb_damage_id);
    if (!damage || !damage->present)
        fail("the X server has no DAMAGE extension");
    m_damageEventBase = damage->first_event;
    // A client must agree on a version before it makes damage objects.
    reply(xcb_damage_query_version_reply(
        m_connection, xcb_damage_query_version(m_connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));

    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    m_root = screens.data->root;
    // Window creations and destructions on the root; several clients may select these.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    m_netWmName = atom("_NET_WM_NAME");
    m_utf8String = atom("UTF8_STRING");
    m_wmProtocols = atom("WM_PROTOCOLS");
    m_wmDeleteWindow = atom("WM_DELETE_WINDOW");
    xcb_flush(m_connection);
}

PaintWatch::~PaintWatch() { xcb_disconnect(m_connection); }

xcb_atom_t PaintWatch::atom(const char* name)
{
    auto answer = reply(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr));
    return answer ? answer->atom : xcb_atom_t(XCB_ATOM_NONE);
}

template <typename Done>
bool PaintWatch::waitUntil(Done done, Clock::time_point deadline)
{
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            handle(event, Clock::now());
            std::free(event);
        }
        if (xcb_connection_has_error(m_connection))
            throw std::runtime_error("lost the connection to the X display");
        if (done())
            return true;
        // Replies read while deciding may have brought events along, which the socket no
        // longer shows: handle those before waiting on it.
        if (xcb_generic_event_t* event = xcb_poll_for_queued_event(m_connection)) {
            handle(event, Clock::now());
            std::free(event);
            continue;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd socket{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        poll(&socket, 1, int(left.count()));
    }
}

std::vector<std::optional<PaintWatch::Clock::time_point>>
PaintWatch::waitForPaints(const std::vector<std::string>& titles, Clock::time_point deadline)
{
    std::vector<std::optional<Clock::time_point>> found(titles.size());
    waitUntil(
        [&] {
            bool all = true;
            for (std::size_t i = 0; i < titles.size(); ++i) {
                found[i] = paintOf(titles[i]);
                all = all && found[i];
            }
            return all;
        },
        deadline);
    return found;
}

std::vector<PaintWatch::Clock::time_point> PaintWatch::awaitWindows(const std::vector<std::string>& titles,
                                                                    ChildProcess& child, std::chrono::seconds timeout)
{
    const Clock::time_point deadline = child.started() + timeout;
    for (;;) {
        const auto paints = waitForPaints(titles, std::min(deadline, Clock::now() + std::chrono::milliseconds(100)));
        const auto missing = std::find(paints.begin(), paints.end(), std::nullopt);
        if (missing == paints.end()) {
            std::vector<Clock::time_point> times;
            for (const auto& paint : paints)
                times.push_back(*paint);
            return times;
        }
        const std::string& title = titles[std::size_t(missing - paints.begin())];
        if (child.exited())
            throw std::runtime_error(child.program() + " ended without showing its window \"" + title + "\"");
        if (Clock::now() >= deadline)
            throw std::runtime_error(child.program() + " did not show its window \"" + title + "\"");
    }
}

std::optional<PaintWatch::Drawn> PaintWatch::waitForDamage(const std::function<bool(const std::string&)>& titleMatches,
                                                           const Rect& area, Clock::time_point deadline)
{
    std::optional<Drawn> found;
    waitUntil(
        [&] {
            for (const Damage& damage : m_damage)
                if ((area.width <= 0 || damage.area.intersects(area)) && titleMatches(cachedTitle(damage.window))) {
                    found = Drawn{damage.when, cachedTitle(damage.window)};
                    return true;
                }
            return false;
        },
        deadline);
    return found;
}

std::optional<PaintWatch::Clock::time_point> PaintWatch::waitForDamage(const std::string& title, const Rect& area,
                                                                       Clock::time_point deadline)
{
    const auto drawn = waitForDamage([&](const std::string& seen) { return seen == title; }, area, deadline);
    return drawn ? std::optional(drawn->when) : std::nullopt;
}

const std::string& PaintWatch::cachedTitle(xcb_window_t window)
{
    static const std::string none;
    const auto found = m_windows.find(window);
    if (found == m_windows.end())
        return none;
    if (found->second.title.empty())
        found->second.title = titleOf(window);
    return found->second.title;
}

xcb_window_t PaintWatch::windowTitled(const std::string& title)
{
    waitUntil([] { return true; }, Clock::now()); // takes in the windows made so far
    xcb_window_t newest = 0;
    long made = -1;
    for (const auto& [window, watched] : m_windows)
        if (watched.made > made && cachedTitle(window) == title) {
            newest = window;
            made = watched.made;
        }
    return newest;
}

PaintWatch::Rect PaintWatch::placeOnScreen(xcb_window_t window)
{
    auto geometry = reply(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    auto origin = reply(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr));
    if (!geometry || !origin)
        return {};
    return {origin->dst_x, origin->dst_y, geometry->width, geometry->height};
}

PaintWatch::Rect PaintWatch::frameOnScreen(xcb_window_t window)
{
    // The frame is the window's ancestor that is a child of the root.
    for (xcb_window_t current = window;;) {
        auto tree = reply(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, current), nullptr));
        if (!tree)
            return {};
        if (tree->parent == m_root || tree->parent == XCB_NONE)
            return placeOnScreen(current);
        current = tree->parent;
    }
}

void PaintWatch::closeWindow(xcb_window_t window)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = m_wmProtocols;
    message.data.data32[0] = m_wmDeleteWindow;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(m_connection);
}

bool PaintWatch::isMapped(xcb_window_t window)
{
    auto attributes = reply(
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool PaintWatch::waitForMapped(const std::string& title, bool mapped, Clock::time_point deadline)
{
    for (;;) {
        const xcb_window_t window = windowTitled(title);
        if (window && isMapped(window) == mapped)
            return true;
        if (!window && !mapped)
            return true;
        if (Clock::now() >= deadline)
            return false;
        waitUntil([] { return false; }, std::min(deadline, Clock::now() + std::chrono::milliseconds(5)));
    }
}

void PaintWatch::handle(xcb_generic_event_t* event, Clock::time_point when)
{
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
        const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
        if (created->parent == m_root)
            watch(created->window);
    } else if (type == XCB_DESTROY_NOTIFY) {
        forget(reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window);
    } else if (type == uint8_t(m_damageEventBase + XCB_DAMAGE_NOTIFY)) {
        const auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
        if (m_logging && m_windows.count(damage->drawable))
            m_damage.push_back(
                {damage->drawable, {damage->area.x, damage->area.y, damage->area.width, damage->area.height}, when});
        painted(damage->drawable, when);
    } else if (type == XCB_MAP_NOTIFY && m_verbose) {
        const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
        if (m_windows.count(window))
            std::fprintf(stderr, "mapped  0x%x \"%s\"\n", window, titleOf(window).c_str());
    }
    // Errors (type 0) come from windows that were gone before they could be watched.
}

void PaintWatch::watch(xcb_window_t window)
{
    // A new window may take the id of one that went unseen inside a window manager's frame.
    Watched& watched = m_windows[window] = Watched{};
    watched.made = m_made++;
    watched.damage = xcb_generate_id(m_connection);
    // One report for each rectangle drawn: the first marks the first paint, the later ones the
    // answers to input.
    xcb_damage_create(m_connection, watched.damage, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    if (m_verbose) {
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &mask);
    }
    // Out at once: the program is racing towards its first paint.
    xcb_flush(m_connection);
}

void PaintWatch::forget(xcb_window_t window)
{
    // The server frees the damage object with its window.
    m_windows.erase(window);
}

void PaintWatch::painted(xcb_window_t window, Clock::time_point when)
{
    const auto found = m_windows.find(window);
    if (found == m_windows.end() || found->second.painted)
        return;
    found->second.painted = true;
    const std::string& title = cachedTitle(window);
    if (m_verbose)
        std::fprintf(stderr, "painted 0x%x \"%s\"\n", window, title.c_str());
    m_paints.push_back({title, when});
}

std::string PaintWatch::titleOf(xcb_window_t window)
{
    for (const auto& [name, type] :
         {std::pair{m_netWmName, m_utf8String}, std::pair{xcb_atom_t(XCB_ATOM_WM_NAME), xcb_atom_t(XCB_ATOM_STRING)}}) {
        auto property = reply(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, name, type, 0, 256), nullptr));
        if (property && xcb_get_property_value_length(property.get()) > 0)
            return std::string(static_cast<const char*>(xcb_get_property_value(property.get())),
                               std::size_t(xcb_get_property_value_length(property.get())));
    }
    return {};
}

std::optional<PaintWatch::Clock::time_point> PaintWatch::paintOf(const std::string& title) const
{
    for (const Paint& paint : m_paints)
        if (paint.title == title)
            return paint.when;
    return std::nullopt;
}
