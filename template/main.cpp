// Settings: shows the VT-4400 board and helps set its jumpers.

#include "CommandLine.h"
#include "MainForm.h"
#include "SheetCommand.h"
#include "toolkit/Application.h"
#include "toolkit/MessageBox.h"
#include "toolkit/Platform.h"

#include <QTimer>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    // Answered before the application object exists: --help and --version need no display.
    const CommandLine commandLine = readCommandLine(commandLineArguments(argc, argv), QStringLiteral(SETTINGS_COMMAND),
                                                    QStringLiteral(SETTINGS_VERSION));
    if (commandLine.exitCode)
        return finishCommandLine(commandLine);
    // The sheet is written without a window, so without a display.
    if (!commandLine.sheetFile.isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");

    if (!Platform::choose(argc, argv)) {
        std::fprintf(stderr,
                     "Settings needs a display: an X server (DISPLAY) or a Wayland compositor "
                     "(WAYLAND_DISPLAY). Without one, run it in a virtual X server:\n"
                     "    xvfb-run -a -s '-screen 0 1280x1024x24' %s\n",
                     argv[0]);
        return 1;
    }
    Platform::guardStart(true);
    TApplication app(argc, argv);
    Platform::guardStart(false);
    TApplication::setApplicationName(QStringLiteral("Settings"));
    TApplication::setDesktopFileName(QStringLiteral(SETTINGS_APP_ID));

    if (!commandLine.sheetFile.isEmpty())
        return writeSheetAndExit(commandLine.sheetFile, commandLine.settingsFile);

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
    // Opened once the window is up, so a refused file's message stands over it.
    if (!commandLine.settingsFile.isEmpty())
        QTimer::singleShot(0, &form, [&form, file = commandLine.settingsFile] { form.openSettingsFile(file); });
    return app.exec();
}
