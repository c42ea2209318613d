#include "Screen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace Screen {
namespace {

std::function<QPoint()>& cursorProvider()
{
    static std::function<QPoint()> provider;
    return provider;
}

std::function<QSize()>& sizeProvider()
{
    static std::function<QSize()> provider;
    return provider;
}

std::function<bool()>& knownProvider()
{
    static std::function<bool()> provider;
    return provider;
}

} // namespace

QPoint cursorPos() { return cursorProvider() ? cursorProvider()() : QCursor::pos(); }

QSize screenSize()
{
    if (sizeProvider())
        return sizeProvider()();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(800, 600);
}

bool pointerPositionKnown()
{
    if (knownProvider())
        return knownProvider()();
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

SeamGuard setPointerPositionKnownProvider(std::function<bool()> provider)
{
    return SeamGuard(knownProvider(), std::move(provider));
}

SeamGuard setCursorPosProvider(std::function<QPoint()> provider)
{
    return SeamGuard(cursorProvider(), std::move(provider));
}

SeamGuard setScreenSizeProvider(std::function<QSize()> provider)
{
    return SeamGuard(sizeProvider(), std::move(provider));
}

} // namespace Screen
