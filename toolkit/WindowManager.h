#pragma once
// What the running window manager is, and the frame asked of it for a tool window. Window
// managers read the same requests differently; what differs is settled here, not by callers.

#include <QString>

class QWidget;

namespace WindowManager {

// The name the X window manager gives itself ("Openbox", "Xfwm4", ...); empty on other
// window systems, without a window manager, or when it names none.
QString name();

// Asks for a tool window's frame: a small caption with only a close box. Call on a tool
// window (Qt::Tool) before it is first shown. Where the window manager cannot be asked, the
// window keeps the frame it gets.
void askForToolFrame(QWidget* window);

} // namespace WindowManager
