#pragma once
// Cursor position and screen size, each through a seam that tests can replace. Native
// Wayland tells a program no pointer position outside its windows' own notices.

#include "SeamGuard.h"

#include <QPoint>
#include <QSize>
#include <functional>

namespace Screen {

QPoint cursorPos();
QSize screenSize();
// False where the window system keeps the pointer's position to itself (native Wayland):
// cursorPos() then says nothing about where the pointer is.
bool pointerPositionKnown();

// Replace the real values (tests) for as long as the guard lives; an empty provider gives
// the real value meanwhile.
SeamGuard setCursorPosProvider(std::function<QPoint()> provider);
SeamGuard setScreenSizeProvider(std::function<QSize()> provider);
SeamGuard setPointerPositionKnownProvider(std::function<bool()> provider);

} // namespace Screen
