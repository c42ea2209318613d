#include "Dialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

namespace Dialogs {
namespace {

FileHandler& fileHandler()
{
    static FileHandler handler;
    return handler;
}

PrintHandler& printHandler()
{
    static PrintHandler handler;
    return handler;
}

// The extension a name filter's first pattern gives: "pdf" for "PDF document (*.pdf)".
QString suffixOf(const QString& filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.([^ )*]+)"));
    return pattern.match(filter).captured(1);
}

// The page's popups and its help and support windows stay on top; a dialog below them could
// not be seen, yet it holds the program until it is answered.
void keepOnTop(QDialog& dialog) { dialog.setWindowFlag(Qt::WindowStaysOnTopHint); }

FileAnswer askReal(QWidget* parent, const FileRequest& request)
{
    QFileDialog dialog(parent, request.caption);
    keepOnTop(dialog);
    const bool saving = request.kind == FileRequest::Save;
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(request.filters);
    const QFileInfo start(request.start);
    if (start.isDir()) {
        dialog.setDirectory(request.start);
    } else {
        dialog.setDirectory(start.absolutePath());
        dialog.selectFile(start.fileName());
    }
    if (saving) {
        dialog.setDefaultSuffix(suffixOf(request.filters.value(0)));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {dialog.selectedFiles().constFirst(), dialog.selectedNameFilter()};
}

} // namespace

FileAnswer askFile(QWidget* parent, const FileRequest& request)
{
    return fileHandler() ? fileHandler()(request) : askReal(parent, request);
}

SeamGuard setFileHandler(FileHandler handler) { return SeamGuard(fileHandler(), std::move(handler)); }

bool askPrinter(QWidget* parent, QPrinter& printer)
{
    if (printHandler())
        return printHandler()(printer);
    QPrintDialog dialog(&printer, parent);
    keepOnTop(dialog);
    return dialog.exec() == QDialog::Accepted;
}

SeamGuard setPrintHandler(PrintHandler handler) { return SeamGuard(printHandler(), std::move(handler)); }

} // namespace Dialogs
