#pragma once
// The always-on-top tool window that shows a ring's radio panel: the panel, a memo with its
// description, Previous / Next / Done and a status bar. It tells its owner when it closes,
// when its buttons are pressed and when it becomes or stops being the active window; its
// owner decides what follows and where it goes. Built once, hidden on close and shown again.

#include "toolkit/Event.h"

#include <QMargins>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class TRadioPanel;
Q_MOC_INCLUDE(<QStatusBar>)

class TPopupForm : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QStatusBar* PopupStatus READ popupStatus)
    Q_PROPERTY(TNotifyEvent OnActivate READ onActivate WRITE setOnActivate)
    Q_PROPERTY(TNotifyEvent OnDeactivate READ onDeactivate WRITE setOnDeactivate)

public:
    // A top-level tool window that stays on top, in the font of the owner's window and
    // destroyed with the owner.
    explicit TPopupForm(QWidget* owner);

    QStatusBar* popupStatus() const { return m_popupStatus; }
    QPlainTextEdit* statusMemo() const { return m_statusMemo; }
    QPushButton* doneButton() const { return m_doneButton; }

    bool closeOnLeave() const { return m_closeOnLeave; }
    void setCloseOnLeave(bool value);

    // Where the window system keeps the pointer's position to itself, the pointer having left
    // the owner: once the notices of where it went have come in, pointerFromOwnerSettled
    // tells whether it is on this window.
    void awaitPointerFromOwner();
    // A leave notice has come and the window waits for the others that come with it.
    bool awaitingPointer() const { return m_pointerWait.isActive(); }

    const TNotifyEvent& onActivate() const { return m_onActivate; }
    void setOnActivate(const TNotifyEvent& handler) { m_onActivate = handler; }
    const TNotifyEvent& onDeactivate() const { return m_onDeactivate; }
    void setOnDeactivate(const TNotifyEvent& handler) { m_onDeactivate = handler; }

    // Sizing and placing. The outer size and the position include the window frame.
    // A window system may tell the frame only once the window is shown; the window then
    // settles its size and place again once, with the frame it has really got.
    QSize outerSize() const;
    void setClientSize(QSize client);
    void setOuterSize(QSize outer);
    // Grows the window to at least `minimum` (outer) and makes the result its minimum size.
    void applyMinimumOuterSize(QSize minimum);
    // Puts the frame's top-left at `place`, moved per axis to keep the window on the screen.
    void placeOnScreen(QPoint place);

    // Moves the panel in at the top-left corner and sizes the client area to hold it, its
    // memo and the controls below; the panel's activation handlers become the window's.
    void takePanel(TRadioPanel* panel);

    // Adds the status bar, the three buttons and a memo memoHeight high along the bottom of
    // the client area as it now stands, with their anchors, and returns the memo.
    QPlainTextEdit* addControls(int memoHeight);

    // Tab walks the panel's controls (TRadioPanel::tabOrder), the memo, then the buttons.
    void orderTabStops(const TRadioPanel* panel);

    // The frame a tool window gets from the window system, as last measured.
    static QMargins frameMargins();

signals:
    // The window is being closed (Done, its close box, the pointer leaving it, a program); it
    // hides once the receivers have run.
    void closing();
    // It became (true) or stopped being (false) the active window, hidden while active too.
    void activeChanged(bool active);
    // The buttons, each with itself as sender. Escape is Done from the keyboard.
    void previousClicked(QObject* sender);
    void nextClicked(QObject* sender);
    void doneClicked(QObject* sender);
    // After awaitPointerFromOwner(): whether the pointer is now on this window. A drop-down
    // list or menu that holds the pointer, or the window being hidden, leaves it untold.
    void pointerFromOwnerSettled(bool onWindow);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchLeaves(QObject* object);
    void pointerLeft();
    void decideWherePointerWent();
    void pointerEntered(bool ownControl);
    void listenElsewhere(bool on);
    void measureFrame();
    QMargins frame() const;
    void settleAgain();
    void shownByWindowSystem();
    void rememberPlace();

    QStatusBar* m_popupStatus = nullptr;
    QPushButton* m_doneButton = nullptr;
    QPlainTextEdit* m_statusMemo = nullptr;
    bool m_closeOnLeave = false;
    bool m_listeningElsewhere = false;
    // What was asked of the size and place, to settle them again with the real frame.
    QSize m_wantedSize;
    bool m_wantedIsOuter = false;
    QSize m_minimumOuter;
    QPoint m_place;
    QMargins m_frameUsed;
    bool m_settled = false;
    bool m_shownAtPlace = false; // shown by the window system since the last showing
    TNotifyEvent m_onActivate;
    TNotifyEvent m_onDeactivate;
    QList<QPointer<QWidget>> m_tabStops;
    QTimer m_pointerWait;
    bool m_pointerFromOwner = false;
};
