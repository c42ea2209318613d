#pragma once
// The state of every control of a page as text, one sorted "name: value" line each: every
// jumper, list selection, edit text and colour, label caption and tick. Two pages in the
// same state give the same lines, and a difference names the control.

#include "SetupCtrls/Jumpers.h"
#include "toolkit/StandardControls.h"

#include <QMetaEnum>
#include <QStringList>

inline QStringList pageState(const QObject& page)
{
    QStringList lines;
    for (const QObject* object : page.findChildren<QObject*>()) {
        const QString name = object->objectName() + QStringLiteral(": ");
        if (auto* two = qobject_cast<const TTwoJumper*>(object))
            lines << name + (two->closed() ? QStringLiteral("closed") : QStringLiteral("open"));
        else if (auto* three = qobject_cast<const TThreeJumper*>(object))
            lines << name
                         + QString::fromLatin1(
                             QMetaEnum::fromType<SetupCtrls::TJumperState>().valueToKey(three->jumperState()));
        else if (auto* combo = qobject_cast<const TComboBox*>(object))
            lines << name + QStringLiteral("%1 \"%2\"").arg(combo->currentIndex()).arg(combo->currentText());
        else if (auto* edit = qobject_cast<const TEdit*>(object))
            lines << name + QStringLiteral("\"%1\" on %2").arg(edit->text()).arg(edit->color(), 0, 16);
        else if (auto* label = qobject_cast<const TLabel*>(object))
            lines << name + QStringLiteral("\"%1\"").arg(label->text());
        else if (auto* check = qobject_cast<const TCheckBox*>(object))
            lines << name + (check->isChecked() ? QStringLiteral("ticked") : QStringLiteral("not ticked"));
    }
    lines.sort();
    return lines;
}
