#pragma once
// Where a control or window sits in what holds it, and a window sized to its controls.

#include <QMargins>
#include <QPoint>
#include <QSize>

class QWidget;

// The position that centres something of size `own` in a holder of size `outer` (both outer
// sizes where windows are concerned); the division truncates toward zero, so a holder
// smaller by one gives 0.
QPoint centredPosition(QSize outer, QSize own);

// While a window manager reparents a window into its frame, the window system can report
// the frame with negative sides; such a frame is not the real one and must not size a window.
inline bool isRealFrame(QMargins m)
{
    return !m.isNull() && m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0;
}

// Moves every shown child so that together they start at the client origin, then makes the
// client area exactly as large as they cover.
void fitToControls(QWidget* window);
