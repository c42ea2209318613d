#pragma once
// The coloured ring that marks one jumper field or feature area on the board picture.
// Hovering lights it (with its linked rings) and opens its popup; clicking holds the popup.
// From the keyboard, Tab reaches each group of linked rings once, in the order of their menu
// items, and Space or Enter does what a click does.

#include "ControlTypes.h"
#include "FocusMark.h"
#include "toolkit/Colour.h"
#include "toolkit/Event.h"
#include "toolkit/Menu.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QTransform>
#include <QWidget>

#include <functional>

class TPopupForm;
class TRadioPanel;
Q_MOC_INCLUDE("SetupCtrls/RadioPanel.h")

class TBoardHighlight : public QWidget
{
    Q_OBJECT
    Q_CLASSINFO("ToolkitProperties", "Tag Left Top Width Height Align Anchors Enabled Constraints ParentShowHint "
                                     "ShowHint Visible OnMouseDown OnMouseMove OnMouseUp")
    Q_PROPERTY(bool CreatePopup READ createPopup WRITE setCreatePopup)
    Q_PROPERTY(SetupCtrls::THighlightType HighlightType READ highlightType WRITE setHighlightType)
    Q_PROPERTY(TRadioPanel* RadioPanel READ radioPanel WRITE setRadioPanel)
    Q_PROPERTY(QString Title READ title WRITE setTitle)
    Q_PROPERTY(TNotifyEvent OnClick READ onClick WRITE setOnClick)

public:
    // Where a mouse notice comes from (its word parameter): the toolkit and the program send
    // their own; a ring relays its own notices to its linked rings, which relay them no further.
    enum TMouseNotice { mnOwn = 0, mnRelayed = 1 };

    Q_INVOKABLE explicit TBoardHighlight(QWidget* parent = nullptr);
    ~TBoardHighlight() override;

    bool createPopup() const { return m_createPopup; }
    void setCreatePopup(bool value) { m_createPopup = value; }
    SetupCtrls::THighlightType highlightType() const { return m_highlightType; }
    void setHighlightType(SetupCtrls::THighlightType value);
    TRadioPanel* radioPanel() const;
    // Refused silently when another, unlinked highlight of the same parent has the panel.
    void setRadioPanel(TRadioPanel* value);
    QString title() const { return m_title; }
    void setTitle(const QString& value);
    const TNotifyEvent& onClick() const { return m_onClick; }
    void setOnClick(const TNotifyEvent& handler) { m_onClick = handler; }

    // The pointer's arrival and departure.
    void CMMouseEnter(TMouseNotice notice);
    void CMMouseLeave(TMouseNotice notice);
    // A press and release of the left button over the ring: OnClick, then hold the popup.
    void Click();
    // What a click with the pointer brings, for the keyboard and assistive technologies: the
    // ring lights, its popup opens and is held.
    void press();

    void HoldPopup();
    void HoldAndFocusPopup();
    // Run whenever the popup becomes or stops being the active window.
    void SetPopupActive(bool Value, bool Propagate);
    void Unlight();

    // The popup window: built on first use, placed beside the board, closed (BoardHighlightPopup.cpp).
    void OpenPopup();
    void PopupClose();
    void DoneButtonClick(QObject* Sender);

    // Menu entry and navigation (BoardHighlightMenu.cpp).
    void RegisterMenuItem();
    void MenuItemClick(QObject* Sender);
    void SetMenuCheck(bool Value);
    void PreviousButtonClick(QObject* Sender);
    void NextButtonClick(QObject* Sender);

    bool lit() const { return m_lit; }
    bool popupHeld() const { return m_popupHeld; }
    bool popupActive() const { return m_popupActive; }
    bool prepared() const { return m_prepared; }
    TPopupForm* popup() const { return m_popup; }
    TMainMenu* menu() const { return m_menu; }
    QString popupCaption() const { return m_popupCaption; }
    QString menuName() const { return m_menuName; }
    // The prepared image that a paint copies for the current state (null before the first
    // paint), in the pixels the ring covers on its screen: twice the ring's size at a pixel
    // ratio of 2.
    const QImage& currentImage() const;
    // The ring as it shows while lit, blended over `background`: the picture beneath the ring
    // at any resolution (a sheet prints it finer than the screen shows it).
    QImage litRingOver(QImage background) const;

    // The highlights linked with this one (itself included), in the parent's child order;
    // empty unless the parent is exactly a board picture.
    QList<TBoardHighlight*> linkedHighlights() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool parentIsBoard() const;
    bool isLinkedWith(const TBoardHighlight* other) const;
    void forEachLinked(const std::function<void(TBoardHighlight*)>& step) const;
    // Where the ring and its parent lie on the device's pixel grid.
    struct DevicePhase
    {
        qreal scaleX = 0, scaleY = 0;
        QPointF ring, parent;
        bool operator==(const DevicePhase&) const = default;
    };
    DevicePhase phaseOf(const QTransform& toDevice) const;
    void RenderImages(const QTransform& toDevice);
    QImage pixelsBeneath(const QTransform& toDevice) const;
    void addMenuItem(TMenuItem* parentItem);
    void navigate(int step);
    void becomeTabStopOfGroup();
    bool groupShowsFocus() const;
    void updateGroup();
    void orderTabStops();
    void openedChanged();
    void watchPopup();
    void pointerLeftForPopup(bool onPopup);
    bool pointerOnGroup() const;

    QImage m_beneath; // the pixels beneath the ring when its idle look was last rendered
    QImage m_idleImage;
    mutable QImage m_activeImage; // rendered when first shown
    mutable QImage m_litImage;    // rendered when first shown
    // A kind of ring's colour and how strongly each look shows it.
    struct RingLook
    {
        TColor color = 0;
        float idle = 0, lit = 0, active = 0;
    };
    RingLook m_look;         // of the type
    RingLook m_renderedLook; // of the looks rendered and to come
    SetupCtrls::THighlightType m_highlightType = SetupCtrls::htOptions;
    bool m_lit = false;
    TPopupForm* m_popup = nullptr;
    QString m_title;
    QString m_popupCaption;
    QString m_menuName;
    QPointer<TMainMenu> m_menu;
    bool m_prepared = false;
    bool m_createPopup = true;
    bool m_popupHeld = false;
    QPointer<TRadioPanel> m_radioPanel;
    bool m_popupActive = false;
    TNotifyEvent m_onClick;
    bool m_pressed = false;
    DevicePhase m_imagesPhase;
    TFocusCue m_focusCue;
};
