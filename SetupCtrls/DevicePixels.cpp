#include "DevicePixels.h"

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <cmath>

namespace {

int fillEdge(qreal x) { return int(std::floor(x + 0.5)); }

} // namespace

QRect deviceRect(const QTransform& toDevice, const QRectF& rect)
{
    const QPointF topLeft = toDevice.map(rect.topLeft());
    const QPointF bottomRight = toDevice.map(rect.bottomRight());
    return QRect(QPoint(fillEdge(topLeft.x()), fillEdge(topLeft.y())),
                 QPoint(fillEdge(bottomRight.x()) - 1, fillEdge(bottomRight.y()) - 1));
}

QRect deviceRect(const QPainter& painter, const QRectF& rect) { return deviceRect(painter.deviceTransform(), rect); }

void drawDevicePixels(QPainter& painter, QPoint topLeft, const QImage& image, const QRectF& fallback)
{
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale) {
        painter.drawImage(fallback, image, QRectF(image.rect()));
        return;
    }
    // The world transform under which one logical unit is one device pixel, from the device's origin.
    painter.save();
    painter.setWorldTransform(QTransform::fromTranslate(topLeft.x(), topLeft.y()) * toDevice.inverted()
                              * painter.worldTransform());
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(image.size())), image, QRectF(image.rect()));
    painter.restore();
}
