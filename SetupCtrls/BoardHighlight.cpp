#include "BoardHighlight.h"

#include "BoardImage.h"
#include "DevicePixels.h"
#include "FocusMark.h"
#include "PopupForm.h"
#include "RadioPanel.h"
#include "RingRender.h"
#include "toolkit/Application.h"
#include "toolkit/Component.h"
#include "toolkit/Screen.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include <algorithm>

using namespace SetupCtrls;

namespace {

bool isLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isIdentStart(QChar c) { return isLetter(c) || c == u'_'; }
bool isIdentChar(QChar c) { return isIdentStart(c) || isDigit(c); }

// The title reduced to a component-name prefix: leading characters go until one can start
// an identifier, then every character that cannot continue one.
QString toIdentifier(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && !isIdentStart(text[start]))
        ++start;
    QString result;
    for (qsizetype i = start; i < text.size(); ++i)
        if (i == start || isIdentChar(text[i]))
            result += text[i];
    return result;
}

} // namespace

TBoardHighlight::TBoardHighlight(QWidget* parent) : QWidget(parent)
{
    resize(65, 65);
    // The stored type starts at htOptions, so this call installs the htSettings colours.
    setHighlightType(htSettings);
}

// The popup goes first, while this highlight is whole: hiding an active window sends
// notices, and they must not reach a half-destroyed highlight.
TBoardHighlight::~TBoardHighlight()
{
    if (m_popup) {
        m_popup->disconnect(this);
        delete m_popup;
    }
}

void TBoardHighlight::setHighlightType(THighlightType value)
{
    if (value == m_highlightType)
        return;
    m_highlightType = value;
    switch (value) {
    case htOptions: m_look = {0xFF0000, 0.25f, 0.5f, 1.0f}; break;
    case htSettings: m_look = {0x00FFFF, 0.5f, 0.75f, 1.0f}; break;
    case htCalibration: m_look = {0x0000FF, 0.5f, 0.75f, 1.0f}; break;
    }
    update();
}

void TBoardHighlight::setTitle(const QString& value)
{
    if (value == m_title)
        return;
    m_title = value;
    m_popupCaption = QString(value).remove(u'&');
    m_menuName = toIdentifier(value);
}

TRadioPanel* TBoardHighlight::radioPanel() const { return m_radioPanel; }

void TBoardHighlight::setRadioPanel(TRadioPanel* value)
{
    if (value == m_radioPanel)
        return;
    if (value && parentWidget()) {
        // Only linked highlights may share a panel.
        for (QObject* child : parentWidget()->children()) {
            auto* other = qobject_cast<TBoardHighlight*>(child);
            if (isExactly<TBoardHighlight>(other) && other != this && other->m_radioPanel == value
                && (other->m_title != m_title || other->m_highlightType != m_highlightType))
                return;
        }
    }
    m_radioPanel = value;
}

bool TBoardHighlight::parentIsBoard() const { return isExactly<TBoardImage>(parentWidget()); }

bool TBoardHighlight::isLinkedWith(const TBoardHighlight* other) const
{
    return isExactly<TBoardHighlight>(other) && other->m_title == m_title && other->m_highlightType == m_highlightType;
}

QList<TBoardHighlight*> TBoardHighlight::linkedHighlights() const
{
    QList<TBoardHighlight*> linked;
    if (!parentIsBoard())
        return linked;
    for (QObject* child : parentWidget()->children())
        if (auto* h = qobject_cast<TBoardHighlight*>(child); h && isLinkedWith(h))
            linked.append(h);
    return linked;
}

// Walks the linked highlights (none unless the parent is a board picture) as they stand
// when the walk starts. Handlers run inside the
// walk can reorder the parent's children (activation raises rings); a fixed list visits
// every linked ring exactly once whatever happens to the order.
void TBoardHighlight::forEachLinked(const std::function<void(TBoardHighlight*)>& step) const
{
    const QList<TBoardHighlight*> linked = linkedHighlights();
    const QList<QPointer<TBoardHighlight>> guarded(linked.begin(), linked.end());
    for (const QPointer<TBoardHighlight>& h : guarded)
        if (h)
            step(h.data());
}

// The active and lit looks are rendered when first shown, from the pixels beneath the ring
// and in the colour it had when the idle look was rendered: most rings are never lit, and
// the first frame needs only the idle look.
const QImage& TBoardHighlight::currentImage() const
{
    const auto render = [this](QImage& look, float strength, bool whiteCore) -> const QImage& {
        if (look.isNull() && !m_beneath.isNull()) {
            look = m_beneath;
            RenderRing(look, m_renderedLook.color, strength, whiteCore);
        }
        return look;
    };
    if (m_lit && m_popupActive)
        return render(m_activeImage, m_renderedLook.active, true);
    if (m_lit || m_popupActive)
        return render(m_litImage, m_renderedLook.lit, false);
    return m_idleImage;
}

// The pixels the ring covers on its device, as its parent paints them there: the photograph
// drawn through the same device transform, so each pixel of the image is the pixel of the
// photograph it covers, at a device pixel ratio above 1 or a fractional one too.
QImage TBoardHighlight::pixelsBeneath(const QTransform& toDevice) const
{
    const QRect device = deviceRect(toDevice, QRectF(rect()));
    QImage image(device.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QWidget* parent = parentWidget();
    if (!parent || image.isNull())
        return image;
    // From the parent's coordinates to the image's pixels.
    const QTransform parentToImage = QTransform::fromTranslate(-x(), -y()) * toDevice
                                     * QTransform::fromTranslate(-device.left(), -device.top());
    QPainter painter(&image);
    painter.setWorldTransform(parentToImage);
    if (auto* board = qobject_cast<TBoardImage*>(parent))
        board->paintPictureInto(painter, geometry());
    else
        parent->render(&painter, pos(), QRegion(geometry()), QWidget::DrawWindowBackground);
    // Rings drawn before this one show through where they overlap it.
    for (QObject* child : parent->children()) {
        if (child == this)
            break;
        auto* sibling = qobject_cast<TBoardHighlight*>(child);
        if (sibling && sibling->isVisibleTo(parent) && sibling->m_prepared
            && sibling->geometry().intersects(geometry())) {
            const QTransform siblingToImage = QTransform::fromTranslate(sibling->x(), sibling->y()) * parentToImage;
            drawDevicePixels(painter, deviceRect(siblingToImage, QRectF(sibling->rect())).topLeft(),
                             sibling->currentImage(), QRectF(sibling->geometry()));
        }
    }
    return image;
}

void TBoardHighlight::RenderImages(const QTransform& toDevice)
{
    m_beneath = pixelsBeneath(toDevice);
    m_idleImage = m_beneath;
    RenderRing(m_idleImage, m_look.color, m_look.idle, false);
    m_renderedLook = m_look;
    m_activeImage = QImage();
    m_litImage = QImage();
}

QImage TBoardHighlight::litRingOver(QImage background) const
{
    RenderRing(background, m_look.color, m_look.lit, false);
    return background;
}

// Where the ring's pixels fall between the device pixels, and where its parent's do: the
// images, rendered at the first paint, hold for as long as neither changes. At a whole device
// pixel ratio neither ever does; at a fractional one a move of the picture can change both.
TBoardHighlight::DevicePhase TBoardHighlight::phaseOf(const QTransform& toDevice) const
{
    const QTransform parentToDevice = QTransform::fromTranslate(-x(), -y()) * toDevice;
    const auto fraction = [](QPointF p) { return QPointF(p.x() - std::floor(p.x()), p.y() - std::floor(p.y())); };
    return {toDevice.m11(), toDevice.m22(), fraction(toDevice.map(QPointF(0, 0))),
            fraction(parentToDevice.map(QPointF(0, 0)))};
}

void TBoardHighlight::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QTransform toDevice = painter.deviceTransform();
    const DevicePhase phase = phaseOf(toDevice);
    if (!m_prepared || phase != m_imagesPhase) {
        RenderImages(toDevice);
        m_imagesPhase = phase;
    }
    if (!m_prepared) {
        becomeTabStopOfGroup();
        if (auto* board = parentIsBoard() ? qobject_cast<TBoardImage*>(parentWidget()) : nullptr) {
            m_menu = board->menu();
            RegisterMenuItem();
        } else {
            m_menu = nullptr;
        }
        m_prepared = true;
    }
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QPoint topLeft = deviceRect(toDevice, QRectF(rect())).topLeft();
    if (!groupShowsFocus()) {
        drawDevicePixels(painter, topLeft, currentImage(), QRectF(rect()));
        return;
    }
    QImage marked = currentImage();
    markFocus(marked, focusMarkThickness(painter.device()->devicePixelRatio()));
    drawDevicePixels(painter, topLeft, marked, QRectF(rect()));
}

// A group of linked rings is one place to go to from the keyboard: the first of them to be
// shown takes the focus for all, and all show its mark.
void TBoardHighlight::becomeTabStopOfGroup()
{
    const QList<TBoardHighlight*> linked = linkedHighlights();
    const bool taken = std::any_of(linked.begin(), linked.end(), [this](const TBoardHighlight* h) {
        return h != this && (h->focusPolicy() & Qt::TabFocus);
    });
    setFocusPolicy(taken ? Qt::NoFocus : Qt::TabFocus);
}

// Whether the mark of the keyboard focus shows on this ring: it or a linked ring has the focus
// and the keyboard brought it there.
bool TBoardHighlight::groupShowsFocus() const
{
    if (m_focusCue.shown(*this))
        return true;
    const QList<TBoardHighlight*> linked = linkedHighlights();
    return std::any_of(linked.begin(), linked.end(), [](const TBoardHighlight* h) { return h->m_focusCue.shown(*h); });
}

void TBoardHighlight::focusInEvent(QFocusEvent* event)
{
    m_focusCue.focusIn(event->reason());
    updateGroup();
}

void TBoardHighlight::focusOutEvent(QFocusEvent*) { updateGroup(); }

void TBoardHighlight::updateGroup()
{
    update();
    for (TBoardHighlight* h : linkedHighlights())
        h->update();
}

// Space or Enter on the ring does what a click does.
void TBoardHighlight::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) || event->isAutoRepeat()) {
        QWidget::keyPressEvent(event);
        return;
    }
    runGuarded([this] { press(); });
}

// The pointer's arrival, the click and its departure, in the order a pointer brings them; a
// handler run on the way may take the ring away.
void TBoardHighlight::press()
{
    QPointer<TBoardHighlight> ring = this;
    CMMouseEnter(mnOwn);
    if (ring)
        Click();
    if (ring)
        CMMouseLeave(mnOwn);
}

void TBoardHighlight::enterEvent(QEnterEvent*) { CMMouseEnter(mnOwn); }

void TBoardHighlight::leaveEvent(QEvent*) { CMMouseLeave(mnOwn); }

void TBoardHighlight::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
}

void TBoardHighlight::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (rect().contains(event->position().toPoint()))
        Click();
}

// A double click is one click step: the press that opens it counted, the release after it does not.
void TBoardHighlight::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
}

void TBoardHighlight::CMMouseEnter(TMouseNotice notice)
{
    if (m_lit)
        return;
    m_lit = true;
    // Building a popup takes a while: the lit ring reaches the screen before it starts.
    if (m_createPopup && !m_popup && isVisible())
        repaint();
    else
        update();
    openedChanged();
    if (m_createPopup)
        OpenPopup();
    if (notice == mnRelayed)
        return;
    forEachLinked([](TBoardHighlight* h) { h->CMMouseEnter(mnRelayed); });
}

void TBoardHighlight::CMMouseLeave(TMouseNotice notice)
{
    if (!m_lit)
        return;
    if (m_popup && !m_popupHeld) {
        // The pointer went from the ring into the popup: keep it until the pointer leaves it.
        // Without the pointer's position, the popup learns where it went from the windows.
        if (!Screen::pointerPositionKnown()) {
            m_popup->awaitPointerFromOwner();
        } else if (m_popup->frameGeometry().contains(Screen::cursorPos())) {
            m_popup->setCloseOnLeave(true);
            HoldPopup();
        } else {
            m_popup->close();
        }
    } else if (!m_popup && !m_createPopup) {
        // Only a popup's close un-lights a ring; a ring that opens none goes dark here.
        Unlight();
    }
    if (notice == mnRelayed)
        return;
    forEachLinked([](TBoardHighlight* h) { h->CMMouseLeave(mnRelayed); });
}

// A click can reach a dark ring without the pointer's arrival being told: the press that
// closes a drop-down list is passed on to the ring beneath, and a popup closed from the
// keyboard leaves the pointer on its ring. The click then lights the ring first, so that it
// holds a shown popup and never marks a hidden one held.
void TBoardHighlight::Click()
{
    m_onClick(this);
    if (!m_lit)
        CMMouseEnter(mnOwn);
    HoldPopup();
}

void TBoardHighlight::HoldPopup()
{
    if (m_popup) {
        m_popupHeld = true;
        SetMenuCheck(true);
    }
    forEachLinked([](TBoardHighlight* h) { h->HoldAndFocusPopup(); });
}

void TBoardHighlight::HoldAndFocusPopup()
{
    if (!m_popup)
        return;
    m_popupHeld = true;
    SetMenuCheck(true);
    // A hidden window cannot take the focus.
    if (m_popup->isVisible())
        m_popup->activateWindow();
}

void TBoardHighlight::SetPopupActive(bool Value, bool Propagate)
{
    m_popupActive = Value;
    raise();
    update();
    if (!Propagate || !parentIsBoard())
        return;
    QWidget* board = parentWidget();
    // Each linked sibling moves to the end of the live list when raised, so the walk stays
    // at the same index and looks at one child fewer.
    for (qsizetype i = 0, n = board->children().size(); i < n;) {
        auto* h = qobject_cast<TBoardHighlight*>(board->children().at(i));
        if (h && h != this && isLinkedWith(h)) {
            h->SetPopupActive(Value, false);
            --n;
        } else {
            ++i;
        }
    }
}

void TBoardHighlight::Unlight()
{
    const bool wasLit = m_lit;
    m_lit = false;
    update();
    if (wasLit)
        openedChanged();
}

// Assistive technologies read a lit ring as expanded: its group's popup is shown.
void TBoardHighlight::openedChanged()
{
    QAccessible::State changed;
    changed.expanded = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}
