#pragma once
// The properties and events of a toolkit control that Qt's widgets do not have: hint,
// cursor, alignment, anchors, pop-up menu, tab stop, font inheritance, and the click, mouse
// and size events. A control gets them from a hidden child object, made when a layout first
// sets one of them, which acts on the control through an event filter.

#include "Event.h"
#include "Menu.h"
#include "Types.h"

#include <QObject>
#include <QPointer>

class QMouseEvent;
class QResizeEvent;
class QWidget;

// Button, the keys and buttons held, and the position in the control's coordinates.
using TMouseEvent = TEvent<void(QObject* Sender, Setup::TMouseButton Button, Setup::TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = TEvent<void(QObject* Sender, Setup::TShiftState Shift, int X, int Y)>;
// Asked before a new size is taken: the handler may change it, or refuse it with Resize false.
using TCanResizeEvent = TEvent<void(QObject* Sender, int& NewWidth, int& NewHeight, bool& Resize)>;
// Asked for the size constraints when a size is taken; 0 means no constraint.
using TConstrainedResizeEvent =
    TEvent<void(QObject* Sender, int& MinWidth, int& MinHeight, int& MaxWidth, int& MaxHeight)>;
Q_DECLARE_METATYPE(TMouseEvent)
Q_DECLARE_METATYPE(TMouseMoveEvent)
Q_DECLARE_METATYPE(TCanResizeEvent)
Q_DECLARE_METATYPE(TConstrainedResizeEvent)

class TControlProperties : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Setup::TCursor Cursor READ cursor WRITE setCursor)
    Q_PROPERTY(QString Hint READ hint WRITE setHint)
    Q_PROPERTY(bool ShowHint READ showHint WRITE setShowHint)
    Q_PROPERTY(bool ParentShowHint READ parentShowHint WRITE setParentShowHint)
    Q_PROPERTY(Setup::TAlign Align READ align WRITE setAlign)
    Q_PROPERTY(Setup::TAnchors Anchors READ anchors WRITE setAnchors)
    Q_PROPERTY(TPopupMenu* PopupMenu READ popupMenu WRITE setPopupMenu)
    Q_PROPERTY(bool TabStop READ tabStop WRITE setTabStop)
    Q_PROPERTY(bool ParentFont READ parentFont WRITE setParentFont)
    // Kept for the layout only: nothing on this platform acts on them (see the .cpp).
    Q_PROPERTY(int HelpContext MEMBER m_helpContext)
    Q_PROPERTY(Setup::TBiDiMode BiDiMode MEMBER m_biDiMode)
    Q_PROPERTY(bool ParentBiDiMode MEMBER m_parentBiDiMode)
    Q_PROPERTY(bool Ctl3D MEMBER m_ctl3D)
    Q_PROPERTY(bool ParentCtl3D MEMBER m_parentCtl3D)
    Q_PROPERTY(bool FullRepaint MEMBER m_fullRepaint)
    Q_PROPERTY(TNotifyEvent OnClick READ onClick WRITE setOnClick)
    Q_PROPERTY(TNotifyEvent OnDblClick READ onDblClick WRITE setOnDblClick)
    Q_PROPERTY(TMouseEvent OnMouseDown READ onMouseDown WRITE setOnMouseDown)
    Q_PROPERTY(TMouseMoveEvent OnMouseMove READ onMouseMove WRITE setOnMouseMove)
    Q_PROPERTY(TMouseEvent OnMouseUp READ onMouseUp WRITE setOnMouseUp)
    Q_PROPERTY(TNotifyEvent OnResize READ onResize WRITE setOnResize)
    Q_PROPERTY(TCanResizeEvent OnCanResize READ onCanResize WRITE setOnCanResize)
    Q_PROPERTY(TConstrainedResizeEvent OnConstrainedResize READ onConstrainedResize WRITE setOnConstrainedResize)

public:
    // The control's object, made on first use.
    static TControlProperties* of(QWidget* control);
    // The control's object, or nullptr when nothing has been set.
    static TControlProperties* find(const QWidget* control);
    // Whether the control's hint shows: its own ShowHint, or with ParentShowHint its
    // parent's, up to the window, whose ShowHint is false unless set.
    static bool showsHints(const QWidget* control);

    Setup::TCursor cursor() const { return m_cursor; }
    void setCursor(Setup::TCursor value);
    QString hint() const;
    void setHint(const QString& value);
    bool showHint() const { return m_showHint; }
    // Setting ShowHint ends ParentShowHint.
    void setShowHint(bool value);
    bool parentShowHint() const { return m_parentShowHint; }
    void setParentShowHint(bool value) { m_parentShowHint = value; }
    Setup::TAlign align() const;
    void setAlign(Setup::TAlign value);
    Setup::TAnchors anchors() const;
    void setAnchors(Setup::TAnchors value);
    TPopupMenu* popupMenu() const { return m_popupMenu; }
    void setPopupMenu(TPopupMenu* value) { m_popupMenu = value; }
    bool tabStop() const;
    void setTabStop(bool value);
    // A control without ParentFont shows the application's font instead of its parent's.
    bool parentFont() const;
    void setParentFont(bool value);

    const TNotifyEvent& onClick() const { return m_onClick; }
    void setOnClick(const TNotifyEvent& handler) { m_onClick = handler; }
    const TNotifyEvent& onDblClick() const { return m_onDblClick; }
    void setOnDblClick(const TNotifyEvent& handler) { m_onDblClick = handler; }
    const TMouseEvent& onMouseDown() const { return m_onMouseDown; }
    void setOnMouseDown(const TMouseEvent& handler) { m_onMouseDown = handler; }
    const TMouseMoveEvent& onMouseMove() const { return m_onMouseMove; }
    // A move handler makes the control report moves with no button held as well.
    void setOnMouseMove(const TMouseMoveEvent& handler);
    const TMouseEvent& onMouseUp() const { return m_onMouseUp; }
    void setOnMouseUp(const TMouseEvent& handler) { m_onMouseUp = handler; }
    const TNotifyEvent& onResize() const { return m_onResize; }
    void setOnResize(const TNotifyEvent& handler) { m_onResize = handler; }
    const TCanResizeEvent& onCanResize() const { return m_onCanResize; }
    void setOnCanResize(const TCanResizeEvent& handler) { m_onCanResize = handler; }
    const TConstrainedResizeEvent& onConstrainedResize() const { return m_onConstrainedResize; }
    void setOnConstrainedResize(const TConstrainedResizeEvent& handler) { m_onConstrainedResize = handler; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TControlProperties(QWidget* control);

    bool mouseEvent(QMouseEvent* event);
    void runMouseHandlers(QMouseEvent* event);
    bool resized(QResizeEvent* event);
    QSize allowedSize(QSize wanted, QSize old) const;

    QWidget* m_control;
    Setup::TCursor m_cursor = Setup::crDefault;
    bool m_showHint = false;
    bool m_parentShowHint = true;
    QPointer<TPopupMenu> m_popupMenu;
    int m_helpContext = 0;
    Setup::TBiDiMode m_biDiMode = Setup::bdLeftToRight;
    bool m_parentBiDiMode = true;
    bool m_ctl3D = true;
    bool m_parentCtl3D = true;
    bool m_fullRepaint = true;
    TNotifyEvent m_onClick, m_onDblClick, m_onResize;
    TMouseEvent m_onMouseDown, m_onMouseUp;
    TMouseMoveEvent m_onMouseMove;
    TCanResizeEvent m_onCanResize;
    TConstrainedResizeEvent m_onConstrainedResize;
    bool m_clickArmed = false; // the left button went down inside the control
    bool m_adjusting = false;  // the control is being resized to the size its handlers allow
};
