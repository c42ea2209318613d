#include "WindowManager.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#ifdef SETTINGS_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>
#endif

namespace WindowManager {

#ifdef SETTINGS_HAVE_XCB
namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, true, uint16_t(strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

Reply<xcb_get_property_reply_t> property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                                         xcb_atom_t type)
{
    return {
        xcb_get_property_reply(connection, xcb_get_property(connection, false, window, name, type, 0, 256), nullptr),
        &std::free};
}

// The window that the window manager names itself on (_NET_SUPPORTING_WM_CHECK); none when
// no window manager keeps one, or a stale one is left from a window manager that has gone.
xcb_window_t checkWindow(xcb_connection_t* connection, xcb_window_t root)
{
    const xcb_atom_t check = atom(connection, "_NET_SUPPORTING_WM_CHECK");
    if (check == XCB_ATOM_NONE)
        return XCB_WINDOW_NONE;
    const auto fromRoot = property(connection, root, check, XCB_ATOM_WINDOW);
    if (!fromRoot || xcb_get_property_value_length(fromRoot.get()) != 4)
        return XCB_WINDOW_NONE;
    const xcb_window_t window = *static_cast<const xcb_window_t*>(xcb_get_property_value(fromRoot.get()));
    const auto fromItself = property(connection, window, check, XCB_ATOM_WINDOW);
    if (!fromItself || xcb_get_property_value_length(fromItself.get()) != 4
        || *static_cast<const xcb_window_t*>(xcb_get_property_value(fromItself.get())) != window)
        return XCB_WINDOW_NONE;
    return window;
}

} // namespace
#endif

QString name()
{
#ifdef SETTINGS_HAVE_XCB
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return {};
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = screen ? checkWindow(connection, screen->root) : xcb_window_t(XCB_WINDOW_NONE);
    if (window == XCB_WINDOW_NONE)
        return {};
    const auto reply = property(connection, window, atom(connection, "_NET_WM_NAME"), atom(connection, "UTF8_STRING"));
    if (!reply)
        return {};
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                             xcb_get_property_value_length(reply.get()));
#else
    return {};
#endif
}

void askForToolFrame(QWidget* window)
{
    // Every window manager hears from Qt that a tool window has no minimise and no maximise
    // box. Openbox takes that only from windows of the toolbar type: without it a popup
    // 194 pixels wide loses most of its title to the boxes. Asked for first, the toolbar type
    // is one a window manager that knows no such type passes over for the utility type that
    // follows. Qt's X platform reads the extra type from this property of the window.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || name() != QLatin1String("Openbox"))
        return;
    window->setAttribute(Qt::WA_NativeWindow); // gives the widget its window before it is created
    if (QWindow* handle = window->windowHandle()) {
        constexpr int toolbarType = 0x8;
        handle->setProperty("_q_xcb_wm_window_type", toolbarType);
    }
}

} // namespace WindowManager
