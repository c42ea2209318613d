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
    // Everything buffered reaches the disk here; a full disk shows now at the latest.
    if (!file.commit())
        return file.errorString();
    return QString();
}
