#pragma once
// Where a control or window sits in what holds it, and a window sized to its controls.

#include <QPoint>
#include <QSize>

class QWidget;

// The position that centres something of size `own` in a holder of size `outer` (both outer
// sizes where windows are concerned); the division truncates toward zero, so a holder
// smaller by one gives 0.
QPoint centredPosition(QSize outer, QSize own);

// Moves every shown child so that together they start at the client origin, then makes the
// client area exactly as large as they cover.
void fitToControls(QWidget* window);
