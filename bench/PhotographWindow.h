#pragma once
// The window of the reference programs: white, with the board photograph decoded from the
// program's resources as Settings decodes it and stretched to 400 x 399 at the top left.

#include "toolkit/Jpeg.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QWidget>

class PhotographWindow : public QWidget
{
public:
    explicit PhotographWindow(QWidget* parent = nullptr) : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        QFile file(QStringLiteral(":/board.jpg"));
        if (file.open(QIODevice::ReadOnly))
            m_photograph = Jpeg::decode(file.readAll())
                               .scaled(400, 399, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    bool hasPhotograph() const { return !m_photograph.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawImage(0, 0, m_photograph);
    }

private:
    QImage m_photograph;
};
