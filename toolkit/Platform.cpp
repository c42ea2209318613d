#include "Platform.h"

#include <QList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Platform {

namespace {

bool hasWayland(const Environment& e) { return !e.waylandDisplay.isEmpty() || e.sessionType == "wayland"; }

// The names of a list such as "wayland:option;xcb", without their options.
QList<QByteArray> namesIn(const QByteArray& list)
{
    QList<QByteArray> names;
    for (const QByteArray& entry : list.split(';'))
        if (const QByteArray name = entry.split(':').first().trimmed().toLower(); !name.isEmpty())
            names << name;
    return names;
}

QtMessageHandler g_previousHandler = nullptr;

void startMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_previousHandler)
        g_previousHandler(type, context, message);
    if (type == QtFatalMsg) {
        std::fputs("Settings could not start on any window system.\n", stderr);
        std::_Exit(1);
    }
}

} // namespace

Environment current(int argc, char** argv)
{
    Environment e;
    e.chosen = qgetenv("QT_QPA_PLATFORM");
    e.display = qgetenv("DISPLAY");
    e.waylandDisplay = qgetenv("WAYLAND_DISPLAY");
    e.sessionType = qgetenv("XDG_SESSION_TYPE");
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            e.chosenOnCommandLine = true;
    return e;
}

QByteArray platformList(const Environment& e)
{
    if (e.chosenOnCommandLine)
        return {};
    QList<QByteArray> available;
    if (!e.display.isEmpty())
        available << "xcb";
    if (hasWayland(e))
        available << "wayland";
    if (e.chosen.trimmed().isEmpty())
        return available.join(';');
    QByteArray list = e.chosen;
    const QList<QByteArray> named = namesIn(e.chosen);
    for (const QByteArray& fallback : available)
        if (!named.contains(fallback))
            list += ';' + fallback;
    return list;
}

bool choose(int argc, char** argv)
{
    const Environment e = current(argc, argv);
    if (e.chosenOnCommandLine)
        return true;
    const QByteArray list = platformList(e);
    if (list.isEmpty())
        return false;
    qputenv("QT_QPA_PLATFORM", list);
    return true;
}

void guardStart(bool on)
{
    if (on)
        g_previousHandler = qInstallMessageHandler(startMessage);
    else
        qInstallMessageHandler(g_previousHandler);
}

} // namespace Platform
