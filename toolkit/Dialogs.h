#pragma once
// The standard dialogs that choose a file or a printer, each through one seam so tests can
// answer them.

#include "SeamGuard.h"

#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;
class QWidget;

namespace Dialogs {

struct FileRequest
{
    enum Kind { Open, Save };
    Kind kind = Open;
    QString caption;
    // The folder to start in, or a file in it to propose.
    QString start;
    // Name filters such as "Settings files (*.vt4400)"; the first is chosen at start.
    QStringList filters;
};

struct FileAnswer
{
    QString path;   // empty when the user cancelled
    QString filter; // the name filter chosen with it
};

// Asks for a file to open or a name to save under. Saving, a name given without an extension
// takes that of the chosen filter, and a file that exists is replaced only once the user
// has agreed.
FileAnswer askFile(QWidget* parent, const FileRequest& request);

using FileHandler = std::function<FileAnswer(const FileRequest& request)>;
// Replaces the dialog with a handler (tests) until the guard goes.
SeamGuard setFileHandler(FileHandler handler);

// Lets the user choose and set up the printer; false when the user cancelled.
bool askPrinter(QWidget* parent, QPrinter& printer);

using PrintHandler = std::function<bool(QPrinter& printer)>;
// Replaces the print dialog with a handler (tests) until the guard goes.
SeamGuard setPrintHandler(PrintHandler handler);

} // namespace Dialogs
