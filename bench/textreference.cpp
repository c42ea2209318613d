// The fair yardstick for Settings' start-up: the bare reference's photograph window plus what
// any Qt page with text pays, a menu bar with four menus and one bold header label in the
// page's header font (fontconfig's set-up, the font list and the first faces).

#include "PhotographWindow.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto* page = new PhotographWindow(&window);
    if (!page->hasPhotograph())
        return 1;
    window.setCentralWidget(page);
    for (const char* title : {"&File", "&Settings", "&Options", "&Help"})
        window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));

    auto* header = new QLabel(QStringLiteral("VT-4400 Settings Program"), page);
    header->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    header->setFont(QFont(QStringLiteral("Tahoma"), 18, QFont::Bold));
    // Across the top of the maximised window, as the page's header label.
    header->setGeometry(0, 0, window.screen()->availableGeometry().width(), header->fontMetrics().height());

    window.setWindowTitle(QStringLiteral("Text reference"));
    window.showMaximized();
    return app.exec();
}
