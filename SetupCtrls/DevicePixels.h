#pragma once
// Drawings made at the resolution of the screen they land on. At a fractional scale (1.25,
// 1.5) a widget's edges fall between device pixels; each drawing is then made for exactly
// the device pixels its widget covers and copied onto them one to one, so neighbouring
// drawings meet without a seam and nothing is resampled.

#include <QRect>

class QImage;
class QPainter;
class QTransform;

// The device pixels that `rect` (in the transform's logical coordinates) covers, rounded as
// the window system fills a widget: an edge at x becomes the pixel boundary nearest to x,
// halves going up.
QRect deviceRect(const QTransform& toDevice, const QRectF& rect);
QRect deviceRect(const QPainter& painter, const QRectF& rect);

// Copies `image` pixel for pixel onto the painter's device, its top-left pixel on device
// pixel `topLeft`. A painter that rotates or shears draws the image into `fallback` (logical
// coordinates) instead.
void drawDevicePixels(QPainter& painter, QPoint topLeft, const QImage& image, const QRectF& fallback);
