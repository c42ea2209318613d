#include "FocusMark.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

void markFocus(QImage& image, int thickness)
{
    const int w = image.width(), h = image.height();
    if (w <= 0 || h <= 0 || image.depth() != 32)
        return;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const bool edgeRow = y < thickness || y >= h - thickness;
        for (int x = 0; x < w; ++x) {
            const bool edge = edgeRow || x < thickness || x >= w - thickness;
            if (edge && (x + y) % 2 == 0)
                row[x] = qRgb(255 - qRed(row[x]), 255 - qGreen(row[x]), 255 - qBlue(row[x]));
        }
    }
}

int focusMarkThickness(qreal devicePixelRatio) { return std::max(1, int(std::lround(devicePixelRatio))); }

void TFocusCue::focusIn(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason: m_fromKeyboard = true; break;
    case Qt::ActiveWindowFocusReason: break;
    default: m_fromKeyboard = false; break;
    }
}

bool TFocusCue::shown(const QWidget& control) const { return m_fromKeyboard && control.hasFocus(); }
