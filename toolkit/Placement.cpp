#include "Placement.h"

#include <QList>
#include <QRect>
#include <QWidget>

QPoint centredPosition(QSize outer, QSize own)
{
    return {(outer.width() - own.width()) / 2, (outer.height() - own.height()) / 2};
}

void fitToControls(QWidget* window)
{
    QList<QWidget*> shown;
    QRect covered;
    for (QObject* child : window->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow() || widget->isHidden())
            continue;
        shown.append(widget);
        covered = covered.united(widget->geometry());
    }
    for (QWidget* widget : std::as_const(shown))
        widget->move(widget->pos() - covered.topLeft());
    window->resize(covered.size());
}
