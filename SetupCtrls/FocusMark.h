#pragma once
// The mark of a drawn control that has the keyboard focus: a dotted frame along the edges of
// its image, every other pixel turned to its opposite colour, so it shows on any background
// and leaves the drawing beneath it readable. As on other desktops, the mark shows once the
// keyboard has moved the focus; a control that got the focus otherwise (the first control of
// a window that becomes active) is drawn as without it.

#include <QImage>
#include <qnamespace.h>

class QWidget;

// Inverts the pixels (x + y even) of a band `thickness` pixels wide along the four edges of
// a 32-bit image. At a device pixel ratio of 2 a band of 2 keeps the mark as wide to the eye.
void markFocus(QImage& image, int thickness = 1);

// The band for a device pixel ratio: one screen pixel per logical pixel, at least one.
int focusMarkThickness(qreal devicePixelRatio);

// Whether a control's focus is to be shown. Tab, Shift+Tab and shortcuts show it; the window
// becoming active again keeps what was shown; any other way in (a click, a program) hides it.
class TFocusCue
{
public:
    void focusIn(Qt::FocusReason reason);
    bool shown(const QWidget& control) const;

private:
    bool m_fromKeyboard = false;
};
