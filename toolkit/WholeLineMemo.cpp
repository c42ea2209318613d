#include "WholeLineMemo.h"

#include <QFontMetricsF>
#include <cmath>

TWholeLineMemo::TWholeLineMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // The strip below the text area then has the text's background.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void TWholeLineMemo::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    fitToLines();
}

void TWholeLineMemo::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToLines();
}

// Lines follow each other at the font's line spacing from the document's top margin; the
// text area's bottom margin takes what is left under the last line that fits whole.
void TWholeLineMemo::fitToLines()
{
    const qreal line = QFontMetricsF(font()).lineSpacing();
    const qreal text = contentsRect().height() - document()->documentMargin();
    int spare = 0;
    if (line > 0 && text >= line)
        spare = int(std::ceil(text - std::floor(text / line) * line - 1e-6));
    if (viewportMargins().bottom() != spare)
        setViewportMargins(0, 0, 0, spare);
}
