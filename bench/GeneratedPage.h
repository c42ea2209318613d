#pragma once
// Pages for measuring how the cost of the board page grows: the page's own layout with its
// rings and panels multiplied, and its photograph drawn again at another width.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace GeneratedPage {

// The layout with `copies` of every ring and every panel (1 gives it back as it is, with
// the photograph's name replaced). Each ring's rectangle is cut into a grid of as many cells
// as copies (the next square number up): the ring keeps the first cell, its copies take the
// others, so no rings overlap that did not overlap before. Copy n of a component is named
// `<name>_<n>` and copy n of a ring or panel title `<title> <n>`, so every copy is an area
// of its own with its own popup; the copies of linked rings stay linked.
// Throws std::runtime_error when the layout's blocks do not nest.
QString multiply(const QString& layout, int copies, const QString& photograph);

// The photograph stretched to `width` (height in its proportion) with fresh sensor noise, so
// that a bigger picture carries detail as a photograph does, as a progressive JPEG whose
// bytes per pixel come nearest to the original's (`originalBytes` for its pixels).
QByteArray photograph(const QImage& original, qsizetype originalBytes, int width);

} // namespace GeneratedPage
