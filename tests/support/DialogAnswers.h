#pragma once
// Test seams for the dialogs a user answers: file dialogs and the print dialog. Each records
// what was asked, answers it, and restores the real dialog when it goes, even after a failed
// check. (Message boxes: BoxRecorder in TestSupport.h.)

#include "toolkit/Dialogs.h"

#include <QList>
#include <QStringList>

// Answers every file dialog with `path` (empty: the user cancels) and the request's first filter.
struct FileDialogAnswers
{
    QString path;
    QList<Dialogs::FileRequest> asked;

    SeamGuard seam = Dialogs::setFileHandler([this](const Dialogs::FileRequest& request) {
        asked << request;
        return Dialogs::FileAnswer{path, request.filters.value(0)};
    });
};

// Answers the print dialog: `setUp` chooses the printer's settings, and the user accepts.
struct PrintDialogAnswer
{
    std::function<void(QPrinter&)> setUp;
    int asked = 0;

    SeamGuard seam = Dialogs::setPrintHandler([this](QPrinter& printer) {
        ++asked;
        setUp(printer);
        return true;
    });

    explicit PrintDialogAnswer(std::function<void(QPrinter&)> printerSetUp) : setUp(std::move(printerSetUp)) {}
};
