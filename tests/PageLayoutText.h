#pragma once
// The page's layout text as the program embeds it, for tests that load it changed.

#include <QFile>
#include <QString>
#include <QtGlobal>

inline QString pageLayoutText()
{
    QFile file(QStringLiteral(":/MainForm.layout"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the page layout is not embedded");
    return QString::fromUtf8(file.readAll());
}
