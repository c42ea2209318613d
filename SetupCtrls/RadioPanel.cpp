#include "RadioPanel.h"

#include "Jumpers.h"
#include "toolkit/Anchors.h"
#include "toolkit/Application.h"
#include "toolkit/Component.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <utility>

using namespace Setup;
using namespace SetupCtrls;

TRadioPanel::TRadioPanel(QWidget* parent) : QWidget(parent)
{
    // Panels wait hidden on the main window until their popup shows them.
    setVisible(false);
    resize(194, 100);
    applyColor();
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this,
                           [this](QWidget*, QWidget* now) { focusChanged(now); });
}

// Destroying the controls moves the focus away from them after this object is no panel any
// more; the connection would only end with the QObject, later.
TRadioPanel::~TRadioPanel() { disconnect(m_focusWatch); }

void TRadioPanel::setFinalAnchors(TAnchors value)
{
    if (m_inPopup)
        setAnchors(this, value);
    m_finalAnchors = value;
}

TColor TRadioPanel::color() const
{
    if (!m_parentColor)
        return m_color;
    const QWidget* parent = parentWidget();
    if (!parent)
        return clBtnFace;
    // A panel or window keeps a colour value of its own; any other container shows its palette's.
    const QVariant own = parent->property("Color");
    if (own.metaType() == QMetaType::fromType<TColor>())
        return own.value<TColor>();
    return fromQColor(parent->palette().color(QPalette::Window));
}

void TRadioPanel::setColor(TColor value)
{
    if (value == m_color && !m_parentColor)
        return;
    m_color = value;
    m_parentColor = false;
    applyColor();
    update();
}

void TRadioPanel::setParentColor(bool value)
{
    if (value == m_parentColor)
        return;
    m_parentColor = value;
    applyColor();
    update();
}

// The labels and other controls that fill their background take it from the palette, so the
// panel's colour goes there too; with ParentColor the palette is the parent's.
void TRadioPanel::applyColor()
{
    if (m_parentColor) {
        setPalette(QPalette());
        return;
    }
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(toQRgb(m_color)));
    setPalette(p);
}

void TRadioPanel::setBevelOuter(TBevelCut value)
{
    if (value == m_bevelOuter)
        return;
    m_bevelOuter = value;
    updateMargins();
    update();
}

void TRadioPanel::setBevelInner(TBevelCut value)
{
    if (value == m_bevelInner)
        return;
    m_bevelInner = value;
    updateMargins();
    update();
}

void TRadioPanel::setBevelWidth(int value)
{
    if (value == m_bevelWidth || value < 1)
        return;
    m_bevelWidth = value;
    updateMargins();
    update();
}

void TRadioPanel::setBorderWidth(int value)
{
    if (value == m_borderWidth || value < 0)
        return;
    m_borderWidth = value;
    updateMargins();
    update();
}

void TRadioPanel::setBorderStyle(TBorderStyle value)
{
    if (value == m_borderStyle)
        return;
    m_borderStyle = value;
    updateMargins();
    update();
}

void TRadioPanel::placedInPopup(QPlainTextEdit* statusMemo)
{
    setAnchors(this, m_finalAnchors);
    m_inPopup = true;
    m_statusMemo = statusMemo;
}

void TRadioPanel::ApplyRadioRule(TTwoJumper* clicked)
{
    bool changed = false;
    const QObjectList kids = children();
    for (QObject* child : kids) {
        if (!isExactly<TTwoJumper>(child))
            continue;
        auto* jumper = static_cast<TTwoJumper*>(child);
        const bool closed = jumper == clicked;
        changed = changed || jumper->closed() != closed;
        jumper->setClosed(closed);
    }
    if (changed)
        m_onRadioChange(clicked);
}

// Controls aligned in the panel sit inside its border and bevels.
void TRadioPanel::updateMargins()
{
    const int bevel = (m_bevelOuter != bvNone ? m_bevelWidth : 0) + (m_bevelInner != bvNone ? m_bevelWidth : 0);
    const int m = (m_borderStyle == bsSingle ? 1 : 0) + bevel + m_borderWidth;
    setContentsMargins(m, m, m, m);
}

namespace {

// `width` rings of pixels just inside `r`, top and left sides in one colour, bottom and right
// in the other; `r` is left inside them.
void drawFrame(QPainter& painter, QRect& r, const QColor& topLeft, const QColor& bottomRight, int width)
{
    for (int i = 0; i < width && !r.isEmpty(); ++i) {
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
        r.adjust(1, 1, -1, -1);
    }
}

} // namespace

QList<QWidget*> TRadioPanel::tabOrder() const
{
    QList<QWidget*> settings, jumpers;
    for (QObject* child : children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || !(control->focusPolicy() & Qt::TabFocus))
            continue;
        (qobject_cast<TJumperBase*>(control) ? jumpers : settings).append(control);
    }
    const auto readingOrder = [](const QWidget* a, const QWidget* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    };
    std::stable_sort(settings.begin(), settings.end(), readingOrder);
    std::stable_sort(jumpers.begin(), jumpers.end(), readingOrder);
    return settings + jumpers;
}

void TRadioPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor fill(toQRgb(color()));
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    // A lowered bevel is dark at the top and left; a raised one light; a space bevel is a band
    // of the panel's colour.
    const auto drawBevel = [&](QRect& r, TBevelCut cut) {
        if (cut == bvNone)
            return;
        drawFrame(painter, r,
                  cut == bvSpace     ? fill
                  : cut == bvLowered ? dark
                                     : light,
                  cut == bvSpace     ? fill
                  : cut == bvLowered ? light
                                     : dark,
                  m_bevelWidth);
    };
    QRect r = rect();
    if (m_borderStyle == bsSingle)
        drawFrame(painter, r, Qt::black, Qt::black, 1);
    drawBevel(r, m_bevelOuter);
    drawFrame(painter, r, fill, fill, m_borderWidth);
    drawBevel(r, m_bevelInner);
    painter.fillRect(r, fill);
}

void TRadioPanel::changeEvent(QEvent* event)
{
    // In a new window the focus has not yet been inside the panel.
    if (event->type() == QEvent::ParentChange)
        m_focusInside = false;
    QWidget::changeEvent(event);
}

// Entry is tracked per window, as a form tracks its active control: switching to another
// window and back is no new entry.
void TRadioPanel::focusChanged(QWidget* now)
{
    if (!now || now->window() != window())
        return;
    const bool inside = isAncestorOf(now); // the panel itself included
    const bool entered = inside && !m_focusInside;
    const bool left = !inside && m_focusInside;
    m_focusInside = inside;
    if (entered)
        runGuarded([this] { m_onEnter(this); });
    if (left)
        runGuarded([this] { m_onExit(this); });
}
