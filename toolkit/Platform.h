#pragma once
// Which of Qt's window-system platforms the program starts on. Popups place themselves
// beside the board and follow the pointer's position, which an X server allows and native
// Wayland does not: on a Wayland session that also offers an X server (XWayland), the
// program runs on X unless the user has chosen a platform (QT_QPA_PLATFORM, -platform).
// Whatever is chosen, the others that are available follow as fallbacks, so a platform
// that is unknown or cannot start leaves a working program.

#include <QByteArray>

namespace Platform {

struct Environment
{
    QByteArray chosen;                // QT_QPA_PLATFORM
    QByteArray display;               // DISPLAY
    QByteArray waylandDisplay;        // WAYLAND_DISPLAY
    QByteArray sessionType;           // XDG_SESSION_TYPE
    bool chosenOnCommandLine = false; // -platform among the arguments
};

Environment current(int argc, char** argv);

// The value for QT_QPA_PLATFORM: platforms separated by ";", tried in order. Empty when the
// environment offers no display at all (nothing to run on) or the command line chose.
QByteArray platformList(const Environment& environment);

// Sets QT_QPA_PLATFORM for the application about to be created. False when there is no
// display to run on and the user has chosen nothing.
bool choose(int argc, char** argv);

// While the application object is created: when no platform of the list starts (an X server
// that cannot be reached, say), Qt's message is shown and the program ends with status 1
// instead of aborting.
void guardStart(bool on);

} // namespace Platform
