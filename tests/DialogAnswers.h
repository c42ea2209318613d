#pragma once
// Test seams for the dialogs a user answers: file dialogs, the print dialog and message
// boxes. Each guard records what was asked, answers it, and restores the real dialog when
// it goes, even after a failed check.

#include "toolkit/Dialogs.h"
#include "toolkit/MessageBox.h"

#include <QList>
#include <QStringList>

// Answers every file dialog with `path` (empty: the user cancels) and the request's first filter.
struct FileDialogAnswers
{
    QString path;
    QList<Dialogs::FileRequest> asked;

    FileDialogAnswers()
    {
        Dialogs::setFileHandler([this](const Dialogs::FileRequest& request) {
            asked << request;
            return Dialogs::FileAnswer{path, request.filters.value(0)};
        });
    }
    ~FileDialogAnswers() { Dialogs::setFileHandler({}); }
};

// Answers the print dialog: `setUp` chooses the printer's settings, and the user accepts.
struct PrintDialogAnswer
{
    std::function<void(QPrinter&)> setUp;
    int asked = 0;

    explicit PrintDialogAnswer(std::function<void(QPrinter&)> printerSetUp) : setUp(std::move(printerSetUp))
    {
        Dialogs::setPrintHandler([this](QPrinter& printer) {
            ++asked;
            setUp(printer);
            return true;
        });
    }
    ~PrintDialogAnswer() { Dialogs::setPrintHandler({}); }
};

// Records every message box, "caption: text", and answers OK.
struct MessageBoxes
{
    QStringList shown;

    MessageBoxes()
    {
        MessageBox::setHandler([this](const QString& text, const QString& caption, unsigned) {
            shown << caption + QStringLiteral(": ") + text;
            return int(MessageBox::IDOK);
        });
    }
    ~MessageBoxes() { MessageBox::setHandler({}); }
};
