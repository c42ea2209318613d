#include "Jumpers.h"

#include "DevicePixels.h"
#include "FocusMark.h"
#include "RadioPanel.h"
#include "toolkit/Application.h"
#include "toolkit/Component.h"
#include "toolkit/Rounding.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <initializer_list>
#include <utility>

using namespace SetupCtrls;

namespace {

bool isSideways(TOrientationType orientation) { return orientation == otLeft || orientation == otRight; }

TColor outlineOf(const TJumperLook& look, TColor fill) { return look.borderStyle == bsSingle ? clBlack : fill; }

void startDrawing(TOffscreenImage& image, QSize size, TColor background)
{
    image.setSize(size.width(), size.height());
    image.setPen(background);
    image.setBrush(background);
    image.rectangle(0, 0, size.width(), size.height());
}

// The body: a box one pixel inside the drawing with half-round ends.
void drawBody(TOffscreenImage& image, QSize size, const TJumperLook& look)
{
    const int w = size.width(), h = size.height();
    image.setPen(outlineOf(look, look.baseColor));
    image.setBrush(look.baseColor);
    image.roundRect(1, 1, w - 1, h - 1, h / 2, h / 2);
}

void drawPins(TOffscreenImage& image, TColor color, std::initializer_list<int> centres, int cy, int r)
{
    image.setPen(color, TOffscreenImage::psClear);
    image.setBrush(color);
    for (int cx : centres)
        image.ellipse(cx - r, cy - r, cx + r, cy + r);
}

// The parent's colour when it is exactly a radio panel; any other container gives button face.
TColor backgroundOf(const QWidget& widget)
{
    const QWidget* parent = widget.parentWidget();
    return isExactly<TRadioPanel>(parent) ? static_cast<const TRadioPanel*>(parent)->color() : clBtnFace;
}

// Stores a new value; true when it differed.
template <typename T>
bool assign(T& field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

QSize jumperDrawingSize(QSize widgetSize, TOrientationType orientation)
{
    return isSideways(orientation) ? widgetSize.transposed() : widgetSize;
}

void drawTwoJumper(TOffscreenImage& image, QSize size, bool closed, const TJumperLook& look)
{
    const int w = size.width(), h = size.height();
    startDrawing(image, size, look.background);
    if (closed) {
        image.setPen(outlineOf(look, look.jumperColor));
        image.setBrush(look.jumperColor);
        image.rectangle(0, 0, w, h);
    } else {
        drawBody(image, size, look);
    }
    // halves go to the even neighbour, as the drawings require
    const int a = roundHalfEven(w / 3.5);
    const int p = a + 1;
    const int r = std::min(roundHalfEven(h / 4.0), a / 3);
    drawPins(image, look.pinColor, {p, w - p}, h / 2, r);
}

void drawThreeJumper(TOffscreenImage& image, QSize size, TJumperState state, const TJumperLook& look)
{
    const int w = size.width(), h = size.height();
    startDrawing(image, size, look.background);
    drawBody(image, size, look);
    const int a = roundHalfEven((w - 2) / 4.5);
    const int p = a + 1;
    const int m = w / 2;
    const int k = (m - p + 2) / 2;
    // The cap keeps its black outline whatever the border style.
    image.setPen(clBlack);
    image.setBrush(look.jumperColor);
    if (state == jsLeft)
        image.rectangle(0, 0, m + k, h);
    else if (state == jsRight)
        image.rectangle(m - k, 0, w, h);
    const int r = std::min(roundHalfEven((h - 2) / 4.0), a / 3);
    drawPins(image, look.pinColor, {p, m, w - p}, h / 2, r);
}

QString jumperStateText(TJumperState state)
{
    switch (state) {
    case jsOpen: break;
    case jsLeft: return QStringLiteral("left");
    case jsRight: return QStringLiteral("right");
    }
    return QStringLiteral("open");
}

void turnJumperImage(const TOffscreenImage& work, TOrientationType orientation, TOffscreenImage& view)
{
    const int w = work.width(), h = work.height();
    const QSize viewSize = isSideways(orientation) ? QSize(h, w) : QSize(w, h);
    view.setSize(viewSize.width(), viewSize.height());
    if (view.image().isNull())
        return;
    // Row pointers from one detach of each image: scanLine() checks for sharing on every call.
    const uchar* const source = work.image().constBits();
    const qsizetype sourceStride = work.image().bytesPerLine();
    uchar* const target = view.image().bits();
    const qsizetype targetStride = view.image().bytesPerLine();
    const auto pixelAt = [&](QPoint p) { return reinterpret_cast<QRgb*>(target + p.y() * targetStride) + p.x(); };
    for (int y = 0; y < h; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source + y * sourceStride);
        for (int x = 0; x < w; ++x) {
            QPoint to(x, y);
            switch (orientation) {
            case otUp: break;
            case otDown: to = {w - 1 - x, h - 1 - y}; break;
            case otLeft: to = {y, w - 1 - x}; break;
            case otRight: to = {h - 1 - y, x}; break;
            }
            *pixelAt(to) = from[x];
        }
    }
}

// ---- TJumperBase

// Jumpers take the focus from the keyboard only: a click steps them and leaves the focus
// where it was.
TJumperBase::TJumperBase(QSize size, QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::TabFocus);
    resize(size);
}

void TJumperBase::setBaseColor(TColor value)
{
    if (assign(m_look.baseColor, value))
        lookChanged();
}

void TJumperBase::setPinColor(TColor value)
{
    if (assign(m_look.pinColor, value))
        lookChanged();
}

void TJumperBase::setJumperColor(TColor value)
{
    if (assign(m_look.jumperColor, value))
        lookChanged();
}

void TJumperBase::setBorderStyle(TBorderStyle value)
{
    if (assign(m_look.borderStyle, value))
        lookChanged();
}

void TJumperBase::setOrientation(TOrientationType value)
{
    if (value == m_orientation)
        return;
    if (isSideways(m_orientation) != isSideways(value))
        m_swapPending = !m_swapPending;
    m_orientation = value;
    lookChanged();
}

void TJumperBase::lookChanged()
{
    m_drawings = {};
    update();
}

// A change between the horizontal and the vertical pair swaps the size at the first paint
// after the change; that resize asks for the paint of the new layout. True when it resized.
bool TJumperBase::swapSizeIfPending()
{
    if (!m_swapPending)
        return false;
    m_swapPending = false;
    if (!m_painted)
        return false;
    resize(height(), width());
    return true;
}

// A state's drawing, `deviceSize` pixels large once turned to the orientation.
QImage TJumperBase::renderState(QSize deviceSize, int state, const TJumperLook& look) const
{
    TOffscreenImage work, view;
    drawState(work, jumperDrawingSize(deviceSize, m_orientation), state, look);
    turnJumperImage(work, m_orientation, view);
    return view.image();
}

// The drawing of the state shown, made for the device pixels the jumper covers: at a device
// pixel ratio above 1 that keeps pins and edges sharp where a drawing at the widget's size
// would be scaled up, and at a fractional one the size depends on where the jumper falls.
// The drawings depend on nothing else than that size, the look and the orientation.
const QImage& TJumperBase::drawing(QSize deviceSize)
{
    const TColor background = backgroundOf(*this);
    if (deviceSize != m_drawnSize || background != m_look.background) {
        m_drawings = {};
        m_drawnSize = deviceSize;
        m_look.background = background;
    }
    const int state = shownState();
    QImage& cached = m_drawings[state];
    if (cached.isNull())
        cached = renderState(deviceSize, state, m_look);
    return cached;
}

QImage TJumperBase::picture(qreal pixelRatio) const
{
    TJumperLook look = m_look;
    look.background = backgroundOf(*this);
    const QSize deviceSize = deviceRect(QTransform::fromScale(pixelRatio, pixelRatio), QRectF(rect())).size();
    QImage image = renderState(deviceSize, shownState(), look);
    image.setDevicePixelRatio(pixelRatio);
    return image;
}

void TJumperBase::paintEvent(QPaintEvent*)
{
    if (swapSizeIfPending())
        return;
    QPainter painter(this);
    const QRect device = deviceRect(painter, QRectF(rect()));
    const qreal ratio = painter.device()->devicePixelRatio();
    const QImage& shown = drawing(device.size());
    if (m_focusCue.shown(*this)) {
        QImage marked = shown;
        markFocus(marked, focusMarkThickness(ratio));
        drawDevicePixels(painter, device.topLeft(), marked, QRectF(rect()));
    } else {
        drawDevicePixels(painter, device.topLeft(), shown, QRectF(rect()));
    }
    m_painted = true;
}

void TJumperBase::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
}

void TJumperBase::mouseDoubleClickEvent(QMouseEvent*) {}

// A click is a press and a release of the primary button inside the jumper.
void TJumperBase::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool armed = std::exchange(m_leftPressed, false);
    if (armed && rect().contains(event->position().toPoint()))
        runGuarded([this] { Click(); });
}

// Space is the jumper's click from the keyboard; a key held down steps it once.
void TJumperBase::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space || event->isAutoRepeat()) {
        QWidget::keyPressEvent(event);
        return;
    }
    runGuarded([this] { Click(); });
}

void TJumperBase::focusInEvent(QFocusEvent* event)
{
    m_focusCue.focusIn(event->reason());
    update();
}

void TJumperBase::focusOutEvent(QFocusEvent*) { update(); }

// ---- TTwoJumper

TTwoJumper::TTwoJumper(QWidget* parent) : TJumperBase(QSize(34, 18), parent) {}

void TTwoJumper::setClosed(bool value)
{
    if (!assign(m_closed, value))
        return;
    update();
    // Read as a check box: its checked state changed.
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void TTwoJumper::Click()
{
    setClosed(!m_closed);
    auto* panel = isExactly<TRadioPanel>(parentWidget()) ? static_cast<TRadioPanel*>(parentWidget()) : nullptr;
    if (panel && panel->radioEnabled())
        panel->ApplyRadioRule(this);
    onClick()(this);
}

void TTwoJumper::drawState(TOffscreenImage& image, QSize size, int state, const TJumperLook& look) const
{
    drawTwoJumper(image, size, state != 0, look);
}

// ---- TThreeJumper

TThreeJumper::TThreeJumper(QWidget* parent) : TJumperBase(QSize(43, 18), parent) {}

void TThreeJumper::setJumperState(TJumperState value)
{
    if (value == jsOpen && !m_allowOpen)
        return;
    if (!assign(m_jumperState, value))
        return;
    update();
    QAccessibleValueChangeEvent event(this, jumperStateText(value));
    QAccessible::updateAccessibility(&event);
}

void TThreeJumper::setAllowOpen(bool value)
{
    if (!assign(m_allowOpen, value))
        return;
    if (!value && m_jumperState == jsOpen)
        setJumperState(jsLeft);
    update();
}

void TThreeJumper::Click()
{
    switch (m_jumperState) {
    case jsOpen: setJumperState(jsLeft); break;
    case jsLeft: setJumperState(jsRight); break;
    case jsRight: setJumperState(m_allowOpen ? jsOpen : jsLeft); break;
    }
    onClick()(this);
}

void TThreeJumper::drawState(TOffscreenImage& image, QSize size, int state, const TJumperLook& look) const
{
    drawThreeJumper(image, size, TJumperState(state), look);
}
