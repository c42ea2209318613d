// The bare yardstick for Settings' start-up: the least a Qt program does to show the board
// photograph. One window, maximised, with the photograph and no text.

#include "PhotographWindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    PhotographWindow window;
    if (!window.hasPhotograph())
        return 1;
    window.setWindowTitle(QStringLiteral("Reference"));
    window.showMaximized();
    return app.exec();
}
