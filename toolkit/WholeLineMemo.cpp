#include "WholeLineMemo.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>

TWholeLineMemo::TWholeLineMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // The strip below the text area then has the text's background.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fitToLines(); });
    connect(document(), &QTextDocument::contentsChanged, this, [this] { fitToLines(); });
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

// A line reaches from its top to the next line's top; the last line of the text to its own
// bottom. Where a font's leading is negative lines overlap, and a paragraph's last line keeps
// its full height, so the lines are walked as laid out rather than counted. The text area ends
// where the first line that does not fit whole begins.
void TWholeLineMemo::fitToLines()
{
    if (m_fitting)
        return;
    m_fitting = true;
    const int room = contentsRect().height();
    const QPointF offset = contentOffset();
    int end = room;
    bool cut = false;
    for (QTextBlock block = firstVisibleBlock(); block.isValid() && !cut; block = block.next()) {
        const QRectF box = blockBoundingGeometry(block).translated(offset);
        const QTextLayout* layout = block.layout();
        const int count = layout ? layout->lineCount() : 0;
        for (int i = 0; i < count && !cut; ++i) {
            const qreal top = box.top() + layout->lineAt(i).y();
            qreal bottom = top + layout->lineAt(i).height();
            if (i + 1 < count)
                bottom = box.top() + layout->lineAt(i + 1).y();
            else if (block.next().isValid())
                bottom = box.bottom();
            if (bottom > room + 1e-6) {
                cut = true;
                end = top > 0 ? int(std::floor(top + 1e-6)) : room;
            }
        }
    }
    const int spare = room - end;
    if (viewportMargins().bottom() != spare)
        setViewportMargins(0, 0, 0, spare);
    m_fitting = false;
}
