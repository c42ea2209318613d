#include "SaveFile.h"

#include <QSaveFile>

QString saveFile(const QString& path, const std::function<bool(QIODevice& device)>& write)
{
    QSaveFile file(path);
    // Never write in place: without a temporary file beside the target there is no save.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (!write(file)) {
        const QString error = file.error() != QFileDevice::NoError ? file.errorString()
                                                                   : QStringLiteral("the data could not be written");
        file.cancelWriting();
        return error;
    }
    // What is still buffered goes to the file before it replaces the old one. QSaveFile's own
    // commit flushes too, but (Qt 6.4) overlooks a failure there and renames the cut-short
    // temporary file over the old one: a full disk would leave an empty file.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}
