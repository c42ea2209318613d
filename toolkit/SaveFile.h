#pragma once
// Writing a file the safe way: into a temporary file beside it, renamed over the old one only
// once everything is written. A full disk, a refused folder or a killed program leaves any
// file of that name as it was.

#include <QString>

#include <functional>

class QIODevice;

// Writes the file through `write`, which returns false when it could not write everything.
// Returns an empty string on success, else why the file could not be written.
QString saveFile(const QString& path, const std::function<bool(QIODevice& device)>& write);
