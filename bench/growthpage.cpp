// The board page built from another layout: how the cost of the page grows with its rings,
// panels and photograph, measured with the program's own code.
//
//   growthpage --write DIRECTORY COPIES WIDTH...
//       writes DIRECTORY/board-<WIDTH>.jpg for each width and DIRECTORY/page-<COPIES>x-<WIDTH>.layout,
//       the page's layout with COPIES of each ring and panel showing that photograph
//   growthpage LAYOUT
//       runs the page from that layout file, as Settings runs its own

#include "GeneratedPage.h"
#include "template/MainForm.h"
#include "toolkit/Application.h"
#include "toolkit/Jpeg.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>

namespace {

QByteArray readResource(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + name.toStdString());
    return file.readAll();
}

void writeFile(const QString& name, const QByteArray& data)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        throw std::runtime_error("cannot write " + name.toStdString());
}

int writePages(const QDir& directory, int copies, const QStringList& widths)
{
    const QByteArray originalBytes = readResource(QStringLiteral(":/board.jpg"));
    const QImage original = Jpeg::decode(originalBytes);
    const QString layout = QString::fromUtf8(readResource(QStringLiteral(":/MainForm.layout")));
    for (const QString& width : widths) {
        const QString photograph = directory.absoluteFilePath(QStringLiteral("board-%1.jpg").arg(width));
        // The page's own photograph at its own width; the others drawn again.
        if (!QFile::exists(photograph))
            writeFile(photograph, width.toInt() == original.width()
                                      ? originalBytes
                                      : GeneratedPage::photograph(original, originalBytes.size(), width.toInt()));
        const QString page = directory.absoluteFilePath(QStringLiteral("page-%1x-%2.layout").arg(copies).arg(width));
        writeFile(page, GeneratedPage::multiply(layout, copies, photograph).toUtf8());
    }
    return 0;
}

int runPage(int argc, char** argv, const QString& layoutFile)
{
    TApplication app(argc, argv);
    TApplication::setApplicationName(QStringLiteral("Settings"));
    TMainForm form;
    QFile file(layoutFile);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + layoutFile.toStdString());
    form.loadLayout(QString::fromUtf8(file.readAll()));
    TApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&form, &TMainForm::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    form.showAsDesigned();
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    try {
        if (argc >= 5 && QLatin1String(argv[1]) == QLatin1String("--write")) {
            QStringList widths;
            for (int i = 4; i < argc; ++i)
                widths.append(QString::fromLocal8Bit(argv[i]));
            return writePages(QDir(QString::fromLocal8Bit(argv[2])), std::atoi(argv[3]), widths);
        }
        if (argc == 2)
            return runPage(argc, argv, QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "growthpage: %s\n", error.what());
        return 1;
    }
    std::fprintf(stderr, "usage: growthpage --write DIRECTORY COPIES WIDTH... | growthpage LAYOUT\n");
    return 2;
}
