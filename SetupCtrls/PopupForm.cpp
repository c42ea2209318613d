#include "PopupForm.h"

#include "RadioPanel.h"
#include "toolkit/Anchors.h"
#include "toolkit/Application.h"
#include "toolkit/Placement.h"
#include "toolkit/Screen.h"
#include "toolkit/WholeLineMemo.h"
#include "toolkit/WindowManager.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QWindow>

#include <utility>

using namespace Setup;

namespace {

constexpr int kButtonWidth = 58;
constexpr int kButtonHeight = 25;
constexpr int kStatusHeight = 19;
// Panel height + memo + this = client height: gap, memo gap, buttons and status bar.
constexpr int kBelowPanel = 51;

// Measured from the first popup the window system has framed; zero until then.
QMargins g_frame;

QSize frameExtra(QMargins m) { return QSize(m.left() + m.right(), m.top() + m.bottom()); }

// Keeps one axis of a window on the screen: the near edge first, else the far edge.
int keepOnScreen(int pos, int extent, int screenExtent)
{
    if (pos < 0)
        return 0;
    if (pos + extent > screenExtent)
        return screenExtent - extent;
    return pos;
}

} // namespace

TPopupForm::TPopupForm(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    // Closing only hides the window; it is reused and never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    // A window does not take its owner's font, so the page's font (pixel-sized, not the
    // desktop's) reaches the panel moved in here, the memo and the buttons only this way.
    setFont(owner->window()->font());
    WindowManager::askForToolFrame(this);
    watchLeaves(this);
    // A compositor tells the leaving window and the entered one in turn, perhaps not in one
    // go; a short wait lets both notices in before the window decides.
    m_pointerWait.setSingleShot(true);
    m_pointerWait.setInterval(50);
    connect(&m_pointerWait, &QTimer::timeout, this, &TPopupForm::decideWherePointerWent);
}

// Until a popup has been shown, the frame comes from a probe window: some window systems
// report it as soon as a window exists, others only once it is mapped.
QMargins TPopupForm::frameMargins()
{
    static bool probed = false;
    if (g_frame.isNull() && !probed) {
        probed = true;
        QWidget probe(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
        probe.winId();
        if (const QMargins m = probe.windowHandle()->frameMargins(); isRealFrame(m))
            g_frame = m;
    }
    return g_frame;
}

// The window's own frame once the window system has told it, else the last one measured.
QMargins TPopupForm::frame() const
{
    const QWindow* window = windowHandle();
    const QMargins own = window ? window->frameMargins() : QMargins();
    return isRealFrame(own) ? own : frameMargins();
}

void TPopupForm::measureFrame()
{
    const QWindow* window = windowHandle();
    if (!window || !isVisible())
        return;
    const QMargins m = window->frameMargins();
    if (!isRealFrame(m))
        return;
    g_frame = m;
    if (m_settled)
        return;
    m_settled = true;
    if (m != m_frameUsed)
        settleAgain();
}

// Some window managers put a window that is mapped again elsewhere than it was (lower by
// their title bar, each time it is shown); once the window system has shown it, the window
// goes back to its place, once per showing, so a window manager that keeps its own choice
// is not fought.
void TPopupForm::shownByWindowSystem()
{
    m_shownAtPlace = true;
    measureFrame();
    const QSize outer = outerSize();
    const QSize screen = Screen::screenSize();
    const QPoint wanted(keepOnScreen(m_place.x(), outer.width(), screen.width()),
                        keepOnScreen(m_place.y(), outer.height(), screen.height()));
    if (frameGeometry().topLeft() != wanted)
        placeOnScreen(m_place);
}

// Where the window was when it was hidden (the user may have moved it) is where it shows again.
void TPopupForm::rememberPlace()
{
    if (m_shownAtPlace && isRealFrame(frame()))
        m_place = frameGeometry().topLeft();
    m_shownAtPlace = false;
}

// The first shown popup may have been sized before its frame was known.
void TPopupForm::settleAgain()
{
    setMinimumSize(0, 0);
    if (m_wantedIsOuter)
        setOuterSize(m_wantedSize);
    else
        setClientSize(m_wantedSize);
    applyMinimumOuterSize(m_minimumOuter);
    placeOnScreen(m_place);
}

QSize TPopupForm::outerSize() const { return size() + frameExtra(frame()); }

void TPopupForm::setClientSize(QSize client)
{
    m_wantedSize = client;
    m_wantedIsOuter = false;
    resize(client);
}

void TPopupForm::setOuterSize(QSize outer)
{
    m_wantedSize = outer;
    m_wantedIsOuter = true;
    m_frameUsed = frame();
    resize(outer - frameExtra(m_frameUsed));
}

void TPopupForm::applyMinimumOuterSize(QSize minimum)
{
    m_minimumOuter = minimum;
    m_frameUsed = frame();
    const QSize client = outerSize().expandedTo(minimum) - frameExtra(m_frameUsed);
    resize(client);
    setMinimumSize(client);
}

void TPopupForm::placeOnScreen(QPoint place)
{
    m_place = place;
    const QSize outer = outerSize();
    const QSize screen = Screen::screenSize();
    move(keepOnScreen(place.x(), outer.width(), screen.width()),
         keepOnScreen(place.y(), outer.height(), screen.height()));
}

void TPopupForm::takePanel(TRadioPanel* panel)
{
    setOnActivate(panel->onActivate());
    setOnDeactivate(panel->onDeactivate());
    setClientSize(QSize(panel->width(), panel->height() + panel->memoHeight() + kBelowPanel));
    panel->setParent(this);
    panel->move(0, 0);
    panel->show();
    panel->placedInPopup();
}

QPlainTextEdit* TPopupForm::addControls(int memoHeight)
{
    const int cw = width();
    const int ch = height();
    const int buttonTop = ch - 44;

    m_popupStatus = new QStatusBar(this);
    m_popupStatus->setObjectName("PopupStatus");
    m_popupStatus->setAccessibleName("Status");
    m_popupStatus->setGeometry(0, ch - kStatusHeight, cw, kStatusHeight);
    setAnchors(m_popupStatus, akLeft | akRight | akBottom);

    auto addButton = [&](const char* name, const QString& caption, int left, TAnchors anchors,
                         void (TPopupForm::*clicked)(QObject*)) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setGeometry(left, buttonTop, kButtonWidth, kButtonHeight);
        setAnchors(button, anchors);
        connect(button, &QPushButton::clicked, this, [this, button, clicked] { emit(this->*clicked)(button); });
        return button;
    };
    addButton("PreviousButton", "Previous", 6, akLeft | akBottom, &TPopupForm::previousClicked);
    addButton("NextButton", "Next", (cw - kButtonWidth) / 2, akBottom, &TPopupForm::nextClicked);
    m_doneButton = addButton("DoneButton", "Done", cw - 64, akRight | akBottom, &TPopupForm::doneClicked);

    m_statusMemo = new TWholeLineMemo(this);
    m_statusMemo->setObjectName("StatusMemo");
    m_statusMemo->setAccessibleName("Description");
    m_statusMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_statusMemo->setGeometry(6, buttonTop - 6 - memoHeight, cw - 12, memoHeight);
    setAnchors(m_statusMemo, akLeft | akTop | akRight | akBottom);
    return m_statusMemo;
}

bool TPopupForm::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        emit activeChanged(true);
        m_onActivate(this);
        break;
    case QEvent::WindowDeactivate:
        emit activeChanged(false);
        m_onDeactivate(this);
        break;
    case QEvent::Show:
        windowHandle()->installEventFilter(this); // for its exposure
        measureFrame();
        break;
    case QEvent::Move:
    case QEvent::Resize: measureFrame(); break;
    case QEvent::Hide:
        listenElsewhere(false);
        rememberPlace();
        break;
    default: break;
    }
    return QWidget::event(event);
}

void TPopupForm::orderTabStops(const TRadioPanel* panel)
{
    m_tabStops.clear();
    for (QWidget* control : panel ? panel->tabOrder() : QList<QWidget*>())
        m_tabStops << control;
    m_tabStops << m_statusMemo;
    for (const char* name : {"PreviousButton", "NextButton", "DoneButton"})
        m_tabStops << findChild<QPushButton*>(QLatin1String(name));
}

// Tab and Shift+Tab walk the stops in their order, round and round, passing over those that
// cannot take the focus now.
bool TPopupForm::focusNextPrevChild(bool next)
{
    QList<QWidget*> stops;
    for (const QPointer<QWidget>& stop : m_tabStops)
        if (stop && stop->isVisibleTo(this) && stop->isEnabled() && (stop->focusPolicy() & Qt::TabFocus))
            stops << stop.data();
    if (stops.isEmpty())
        return QWidget::focusNextPrevChild(next);
    const qsizetype at = stops.indexOf(focusWidget());
    const qsizetype count = stops.size();
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// Keys the focused control leaves alone: Escape is Done (a window that nobody listens to
// closes itself), and Enter presses a focused button, as in every other window of the program.
void TPopupForm::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (isSignalConnected(QMetaMethod::fromSignal(&TPopupForm::doneClicked)))
            runGuarded([this] { emit doneClicked(m_doneButton); });
        else
            close();
        return;
    }
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && button && button->window() == this
        && !event->isAutoRepeat()) {
        button->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TPopupForm::closeEvent(QCloseEvent* event)
{
    emit closing();
    event->accept();
}

// The pointer may leave through any control inside the window; each one's leave notice
// counts, and the window closes only once the pointer is outside it altogether. Of a list or
// menu that a control opens in a window of its own, only its showing counts.
void TPopupForm::watchLeaves(QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return;
    widget->installEventFilter(this);
    if (widget != this && widget->isWindow())
        return;
    for (QObject* child : widget->children())
        watchLeaves(child);
}

bool TPopupForm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Expose && watched == windowHandle() && !m_shownAtPlace && windowHandle()->isExposed())
        shownByWindowSystem();
    if (type != QEvent::ChildAdded && type != QEvent::Leave && type != QEvent::Enter && type != QEvent::Show)
        return QObject::eventFilter(watched, event);
    // While listening elsewhere this sees every object's events, not only its own.
    const auto* widget = qobject_cast<QWidget*>(watched);
    const bool own = widget && (widget == this || isAncestorOf(widget));
    if (type == QEvent::ChildAdded && own)
        watchLeaves(static_cast<QChildEvent*>(event)->child());
    else if (type == QEvent::Leave && own)
        pointerLeft();
    else if (type == QEvent::Enter && widget && m_listeningElsewhere)
        pointerEntered(own);
    else if (type == QEvent::Show && widget && widget != this && widget->isWindow()
             && isAncestorOf(widget->parentWidget()))
        listenElsewhere(m_closeOnLeave); // a list or menu of its own takes the pointer
    return QObject::eventFilter(watched, event);
}

void TPopupForm::setCloseOnLeave(bool value)
{
    m_closeOnLeave = value;
    // The pointer came from the ring and may rest on the frame, which tells the window nothing.
    listenElsewhere(value);
}

// A window is told when the pointer leaves its controls, not when it leaves its frame, nor
// when it leaves from a drop-down list or menu that held it, nor from a window lying over
// this one. When the pointer left a control but is still inside the window's rectangle, the
// window therefore listens for the pointer coming to any other window, and tests again then.
void TPopupForm::pointerLeft()
{
    if (!m_closeOnLeave || !isVisible())
        return;
    if (!Screen::pointerPositionKnown()) {
        m_pointerWait.start();
        return;
    }
    if (frameGeometry().contains(Screen::cursorPos()))
        listenElsewhere(true);
    else
        close();
}

void TPopupForm::awaitPointerFromOwner()
{
    m_pointerFromOwner = true;
    m_pointerWait.start();
}

// Decided from the windows' own enter and leave notices alone: a window knows whether the
// pointer is on it.
void TPopupForm::decideWherePointerWent()
{
    const bool fromOwner = std::exchange(m_pointerFromOwner, false);
    if (!isVisible() || QApplication::activePopupWidget())
        return; // a drop-down list or menu holds the pointer; its closing tells where it is
    if (fromOwner)
        emit pointerFromOwnerSettled(underMouse());
    else if (m_closeOnLeave && !underMouse())
        close();
}

void TPopupForm::pointerEntered(bool ownControl)
{
    if (QApplication::activePopupWidget())
        return; // a drop-down list or menu holds the pointer; its closing tells where it is
    if (ownControl)
        listenElsewhere(false); // its controls tell when the pointer leaves again
    else
        pointerLeft();
}

void TPopupForm::listenElsewhere(bool on)
{
    if (on == m_listeningElsewhere)
        return;
    m_listeningElsewhere = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}
