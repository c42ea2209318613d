#include "ControlProperties.h"

#include "Anchors.h"
#include "Application.h"
#include "Component.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QWidget>

// What is only kept: HelpContext (there is no help file to open at a topic), BiDiMode and
// ParentBiDiMode (a control is placed by its bounds, which a right-to-left mode would not
// mirror, and its text's direction comes from the text itself), Ctl3D and ParentCtl3D (the
// style draws every control; there is no flat look to switch to) and FullRepaint (the window
// system repaints what is exposed and nothing else, whatever it is told).

using namespace Setup;

namespace {

Qt::CursorShape shapeOf(TCursor cursor)
{
    switch (cursor) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait: return Qt::WaitCursor;
    case crDrag: return Qt::DragCopyCursor;
    case crMultiDrag: return Qt::DragMoveCursor;
    case crNoDrop:
    case crNo: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    case crDefault:
    case crArrow: break;
    }
    return Qt::ArrowCursor;
}

TShiftState shiftOf(const QMouseEvent* event)
{
    TShiftState shift;
    const Qt::KeyboardModifiers keys = event->modifiers();
    const Qt::MouseButtons buttons = event->buttons();
    shift.setFlag(ssShift, keys & Qt::ShiftModifier);
    shift.setFlag(ssAlt, keys & Qt::AltModifier);
    shift.setFlag(ssCtrl, keys & Qt::ControlModifier);
    shift.setFlag(ssLeft, buttons & Qt::LeftButton);
    shift.setFlag(ssRight, buttons & Qt::RightButton);
    shift.setFlag(ssMiddle, buttons & Qt::MiddleButton);
    shift.setFlag(ssDouble, event->type() == QEvent::MouseButtonDblClick);
    return shift;
}

// The button a press or release is about; false for buttons a layout cannot name.
bool buttonOf(const QMouseEvent* event, TMouseButton& button)
{
    switch (event->button()) {
    case Qt::LeftButton: button = mbLeft; return true;
    case Qt::RightButton: button = mbRight; return true;
    case Qt::MiddleButton: button = mbMiddle; return true;
    default: return false;
    }
}

// A size constraint as the handler sees it: 0 for none.
int constraintOf(int value, int none) { return value == none ? 0 : value; }

} // namespace

TControlProperties::TControlProperties(QWidget* control) : QObject(control), m_control(control)
{
    control->installEventFilter(this);
}

TControlProperties* TControlProperties::of(QWidget* control)
{
    TControlProperties* found = find(control);
    return found ? found : new TControlProperties(control);
}

TControlProperties* TControlProperties::find(const QWidget* control)
{
    return childOfType<TControlProperties>(control);
}

bool TControlProperties::showsHints(const QWidget* control)
{
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        const TControlProperties* own = find(w);
        if (own && !own->m_parentShowHint)
            return own->m_showHint;
        if (w->isWindow())
            return own && own->m_showHint;
    }
    return false;
}

void TControlProperties::setCursor(TCursor value)
{
    m_cursor = value;
    if (value == crDefault)
        m_control->unsetCursor();
    else
        m_control->setCursor(shapeOf(value));
}

QString TControlProperties::hint() const { return m_control->toolTip(); }

void TControlProperties::setHint(const QString& value) { m_control->setToolTip(value); }

void TControlProperties::setShowHint(bool value)
{
    m_showHint = value;
    m_parentShowHint = false;
}

TAlign TControlProperties::align() const { return alignOf(m_control); }

void TControlProperties::setAlign(TAlign value) { ::setAlign(m_control, value); }

TAnchors TControlProperties::anchors() const { return anchorsOf(m_control); }

void TControlProperties::setAnchors(TAnchors value) { ::setAnchors(m_control, value); }

bool TControlProperties::tabStop() const { return m_control->focusPolicy() & Qt::TabFocus; }

void TControlProperties::setTabStop(bool value)
{
    const int policy = m_control->focusPolicy();
    m_control->setFocusPolicy(Qt::FocusPolicy(value ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
}

bool TControlProperties::parentFont() const { return !m_control->testAttribute(Qt::WA_SetFont); }

void TControlProperties::setParentFont(bool value)
{
    if (value) {
        m_control->setFont(QFont()); // an empty font inherits every attribute
        return;
    }
    QFont own = QApplication::font();
    own.setResolveMask(QFont::AllPropertiesResolved);
    m_control->setFont(own);
}

void TControlProperties::setOnMouseMove(const TMouseMoveEvent& handler)
{
    m_onMouseMove = handler;
    if (handler)
        m_control->setMouseTracking(true);
}

bool TControlProperties::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_control)
        return false;
    switch (event->type()) {
    case QEvent::ToolTip:
        if (showsHints(m_control))
            return false;
        event->ignore(); // a parent that shows hints may show its own
        return true;
    case QEvent::ContextMenu:
        if (!m_popupMenu)
            return false;
        m_popupMenu->Popup(static_cast<QContextMenuEvent*>(event)->globalPos().x(),
                           static_cast<QContextMenuEvent*>(event)->globalPos().y());
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: return mouseEvent(static_cast<QMouseEvent*>(event));
    case QEvent::Resize: return resized(static_cast<QResizeEvent*>(event));
    default: return false;
    }
}

// The control reacts to the event first (a jumper steps on the release), then the handlers
// run, as the control's own handling comes before its events. A control with handlers keeps
// its mouse events from its parent, as a toolkit control under the pointer does; a disabled
// control gets none, and they go to its parent.
bool TControlProperties::mouseEvent(QMouseEvent* event)
{
    if (!m_control->isEnabled() || !(m_onMouseDown || m_onMouseMove || m_onMouseUp || m_onClick || m_onDblClick))
        return false;
    const QPointer<TControlProperties> self = this;
    static_cast<QObject*>(m_control)->event(event);
    if (self)
        runGuarded([&] { runMouseHandlers(event); });
    event->accept();
    return true;
}

void TControlProperties::runMouseHandlers(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const TShiftState shift = shiftOf(event);
    const bool left = event->button() == Qt::LeftButton;
    TMouseButton button = mbLeft;
    switch (event->type()) {
    case QEvent::MouseMove: m_onMouseMove(m_control, shift, at.x(), at.y()); return;
    case QEvent::MouseButtonPress: m_clickArmed = m_clickArmed || left; break;
    case QEvent::MouseButtonDblClick:
        // The second press of a double click is no click of its own.
        if (left) {
            m_clickArmed = false;
            m_onDblClick(m_control);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (left && m_clickArmed) {
            m_clickArmed = false;
            if (m_control->rect().contains(at))
                m_onClick(m_control);
        }
        if (buttonOf(event, button))
            m_onMouseUp(m_control, button, shift, at.x(), at.y());
        return;
    default: return;
    }
    if (buttonOf(event, button))
        m_onMouseDown(m_control, button, shift, at.x(), at.y());
}

// A size the handlers do not allow is replaced at once by the one they allow; only the size
// that stands is reported by OnResize.
bool TControlProperties::resized(QResizeEvent* event)
{
    if (!m_adjusting && (m_onCanResize || m_onConstrainedResize)) {
        QSize allowed = event->size();
        runGuarded([&] { allowed = allowedSize(event->size(), event->oldSize()); });
        if (allowed != m_control->size()) {
            m_adjusting = true;
            m_control->resize(allowed);
            m_adjusting = false;
            return true;
        }
    }
    runGuarded([this] { m_onResize(m_control); });
    return false;
}

QSize TControlProperties::allowedSize(QSize wanted, QSize old) const
{
    int width = wanted.width(), height = wanted.height();
    bool resize = true;
    m_onCanResize(m_control, width, height, resize);
    if (!resize) {
        if (old.isValid())
            return old;
        width = m_control->width();
        height = m_control->height();
    }
    if (!m_onConstrainedResize)
        return QSize(width, height);
    int minWidth = constraintOf(m_control->minimumWidth(), 0);
    int minHeight = constraintOf(m_control->minimumHeight(), 0);
    int maxWidth = constraintOf(m_control->maximumWidth(), QWIDGETSIZE_MAX);
    int maxHeight = constraintOf(m_control->maximumHeight(), QWIDGETSIZE_MAX);
    m_onConstrainedResize(m_control, minWidth, minHeight, maxWidth, maxHeight);
    if (minWidth > 0)
        width = qMax(width, minWidth);
    if (maxWidth > 0)
        width = qMin(width, maxWidth);
    if (minHeight > 0)
        height = qMax(height, minHeight);
    if (maxHeight > 0)
        height = qMin(height, maxHeight);
    return QSize(width, height);
}
