// The highlight's popup window: built on first use with the radio panel moved in, placed
// beside the board picture, shown again later, and what its closing and its buttons do.

#include "BoardHighlight.h"

#include "BoardImage.h"
#include "PopupForm.h"
#include "RadioPanel.h"
#include "toolkit/Component.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

using namespace SetupCtrls;

namespace {

constexpr int kDefaultMemoHeight = 58;
constexpr QSize kNoPanelOuter(194, 141);
constexpr QSize kMinimumOuter(194, 122);

// Menus, drop-down lists and tooltips are windows too, but not windows of the program.
bool isFormWindow(const QWidget* w)
{
    const Qt::WindowType type = w->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop;
}

// Where a popup opens: the panel's layout place, moved as far as centring has moved the
// board picture; without a panel, 38 pixels under the picture. Worked out in the main
// window's client coordinates and used as a screen position as it is.
QPoint popupPlace(const QWidget* holder, const TRadioPanel* panel, QPoint panelPlace)
{
    if (!holder)
        return {};
    QPoint shift;
    if (isExactly<TBoardImage>(holder)) {
        const auto* board = static_cast<const TBoardImage*>(holder);
        shift = QPoint(board->designLeft(), board->designTop()) - panelPlace;
    }
    if (!panel)
        shift = QPoint(0, -(holder->height() + 38));
    return holder->pos() - shift;
}

} // namespace

void TBoardHighlight::OpenPopup()
{
    if (m_popup) {
        if (m_popup->isHidden())
            m_popupHeld = false;
        m_popup->show();
        m_popup->activateWindow();
        return;
    }
    // A linked highlight may already have built the window for this area, shown or hidden.
    const int tag = int(m_highlightType);
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (isFormWindow(window) && window->windowTitle() == m_popupCaption && tagOf(window) == tag)
            return;

    m_popup = new TPopupForm(this);
    watchPopup();
    m_popupHeld = false;

    TRadioPanel* panel = m_radioPanel;
    const int memoHeight = panel ? panel->memoHeight() : kDefaultMemoHeight;
    const QPoint panelPlace = panel ? panel->pos() : QPoint();
    if (panel)
        m_popup->takePanel(panel);
    else
        m_popup->setOuterSize(kNoPanelOuter);
    m_popup->setWindowTitle(m_popupCaption);
    m_popup->applyMinimumOuterSize(kMinimumOuter);
    setTag(m_popup, tag);
    const QPoint place = popupPlace(parentWidget(), panel, panelPlace);

    QPlainTextEdit* memo = m_popup->addControls(memoHeight);
    if (panel) {
        memo->setPlainText(panel->lines().join(u'\n'));
        panel->setStatusMemo(memo);
    }

    m_popup->orderTabStops(panel);
    m_popup->placeOnScreen(place);
    m_popup->show();
    m_popup->activateWindow();
    if (panel)
        panel->setFocus();
    else
        m_popup->doneButton()->setFocus();
}

// What the popup tells its highlight, from its first showing on.
void TBoardHighlight::watchPopup()
{
    connect(m_popup, &TPopupForm::closing, this, &TBoardHighlight::PopupClose);
    connect(m_popup, &TPopupForm::activeChanged, this, [this](bool active) { SetPopupActive(active, true); });
    connect(m_popup, &TPopupForm::previousClicked, this, &TBoardHighlight::PreviousButtonClick);
    connect(m_popup, &TPopupForm::nextClicked, this, &TBoardHighlight::NextButtonClick);
    connect(m_popup, &TPopupForm::doneClicked, this, &TBoardHighlight::DoneButtonClick);
    connect(m_popup, &TPopupForm::pointerFromOwnerSettled, this, &TBoardHighlight::pointerLeftForPopup);
}

void TBoardHighlight::PopupClose()
{
    SetMenuCheck(false);
    if (m_popup)
        m_popup->setCloseOnLeave(false);
    Unlight();
    forEachLinked([](TBoardHighlight* h) { h->Unlight(); });
}

void TBoardHighlight::DoneButtonClick(QObject*)
{
    if (m_popup)
        m_popup->close();
}

// Where the window system keeps the pointer's position to itself, the popup has told where the
// pointer went from the ring: into the popup, which then holds itself and closes when the
// pointer leaves it; onto a ring of the group, where the popup stays; or elsewhere, which
// closes it.
void TBoardHighlight::pointerLeftForPopup(bool onPopup)
{
    if (m_popupHeld || pointerOnGroup())
        return;
    if (onPopup) {
        m_popup->setCloseOnLeave(true);
        HoldPopup();
    } else {
        m_popup->close();
    }
}

bool TBoardHighlight::pointerOnGroup() const
{
    if (underMouse())
        return true;
    const QList<TBoardHighlight*> rings = linkedHighlights();
    return std::any_of(rings.begin(), rings.end(), [](const TBoardHighlight* ring) { return ring->underMouse(); });
}
