#pragma once
// Cursor position and screen size, each through a seam that tests can replace. Native
// Wayland tells a program no pointer position outside its windows' own notices.

#include <QPoint>
#include <QSize>
#include <functional>

namespace Screen {

QPoint cursorPos();
QSize screenSize();
// False where the window system keeps the pointer's position to itself (native Wayland):
// cursorPos() then says nothing about where the pointer is.
bool pointerPositionKnown();

// Empty providers restore the real values.
void setCursorPosProvider(std::function<QPoint()> provider);
void setScreenSizeProvider(std::function<QSize()> provider);
void setPointerPositionKnownProvider(std::function<bool()> provider);

} // namespace Screen
