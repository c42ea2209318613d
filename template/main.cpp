// Settings: shows the VT-4400 board and helps set its jumpers.

#include "MainForm.h"
#include "toolkit/Application.h"
#include "toolkit/MessageBox.h"
#include "toolkit/Platform.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (!Platform::choose(argc, argv)) {
        std::fprintf(stderr, "Settings needs a display: an X server (DISPLAY) or a Wayland compositor "
                             "(WAYLAND_DISPLAY). Without one, run it in a virtual X server:\n"
                             "    xvfb-run -a -s '-screen 0 1280x1024x24' Settings\n");
        return 1;
    }
    Platform::guardStart(true);
    TApplication app(argc, argv);
    Platform::guardStart(false);
    TApplication::setApplicationName(QStringLiteral("Settings"));

    TMainForm form;
    try {
        form.loadLayout();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Settings: %s\n", error.what());
        MessageBox::show(QString::fromUtf8(error.what()), QStringLiteral("Settings"),
                         MessageBox::MB_OK | MessageBox::MB_ICONERROR);
        return 1;
    }
    // Help, support and popup windows do not keep the program alive once the page is closed.
    TApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&form, &TMainForm::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    form.showAsDesigned();
    return app.exec();
}
