#pragma once
// The drawn jumpers of a board page: TTwoJumper, two pins that a cap joins or leaves open,
// and TThreeJumper, three pins whose cap joins the left pair, the right pair or nothing.
// Each draws a horizontal picture into an off-screen image, turns it to its orientation
// and copies it to the screen. A click, or Space while it has the keyboard focus, steps the
// state, then runs OnClick.

#include "ControlTypes.h"
#include "FocusMark.h"
#include "toolkit/Event.h"
#include "toolkit/OffscreenImage.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

#include <array>

// Colours and outline of one jumper drawing. Background fills what the jumper leaves.
struct TJumperLook
{
    TColor background = clBtnFace;
    TColor baseColor = 0x808080;
    TColor pinColor = 0x00FFFF;
    TColor jumperColor = 0x000080;
    SetupCtrls::TBorderStyle borderStyle = SetupCtrls::bsSingle;
};

// The size of the horizontal drawing for a widget of the given size: turned sideways for
// otLeft and otRight.
QSize jumperDrawingSize(QSize widgetSize, SetupCtrls::TOrientationType orientation);

// Size the image to the drawing size and draw a jumper in its horizontal layout.
void drawTwoJumper(TOffscreenImage& image, QSize size, bool closed, const TJumperLook& look);
void drawThreeJumper(TOffscreenImage& image, QSize size, SetupCtrls::TJumperState state, const TJumperLook& look);

// Makes view the horizontal drawing turned to the orientation (a quarter turn counter-
// clockwise for otLeft, clockwise for otRight, half a turn for otDown).
void turnJumperImage(const TOffscreenImage& work, SetupCtrls::TOrientationType orientation, TOffscreenImage& view);

// A three-pin jumper's state as assistive technologies read it: "open", "left" or "right".
QString jumperStateText(SetupCtrls::TJumperState state);

// What the two jumpers share: their look and orientation, OnClick, a click from the pointer
// or from Space, the keyboard focus mark, and one drawing per state. A drawing is made for
// the device pixels the jumper covers and kept until something it shows changes: a property,
// the size, the device pixel ratio or the parent panel's colour.
class TJumperBase : public QWidget
{
    Q_OBJECT
    Q_CLASSINFO("ToolkitProperties", "Tag Left Top Width Height Cursor Hint Align Anchors Enabled Constraints "
                                     "ParentShowHint ShowHint Visible OnMouseDown OnMouseMove OnMouseUp")
    Q_PROPERTY(TColor BaseColor READ baseColor WRITE setBaseColor)
    Q_PROPERTY(TColor PinColor READ pinColor WRITE setPinColor)
    Q_PROPERTY(TColor JumperColor READ jumperColor WRITE setJumperColor)
    Q_PROPERTY(SetupCtrls::TOrientationType Orientation READ orientation WRITE setOrientation)
    Q_PROPERTY(SetupCtrls::TBorderStyle BorderStyle READ borderStyle WRITE setBorderStyle)
    Q_PROPERTY(TNotifyEvent OnClick READ onClick WRITE setOnClick)

public:
    TColor baseColor() const { return m_look.baseColor; }
    void setBaseColor(TColor value);
    TColor pinColor() const { return m_look.pinColor; }
    void setPinColor(TColor value);
    TColor jumperColor() const { return m_look.jumperColor; }
    void setJumperColor(TColor value);
    SetupCtrls::TOrientationType orientation() const { return m_orientation; }
    // A change between the horizontal and the vertical pair swaps the size at the next paint,
    // once the jumper has been painted; changing back before that paint cancels the swap.
    void setOrientation(SetupCtrls::TOrientationType value);
    SetupCtrls::TBorderStyle borderStyle() const { return m_look.borderStyle; }
    void setBorderStyle(SetupCtrls::TBorderStyle value);
    const TNotifyEvent& onClick() const { return m_onClick; }
    void setOnClick(const TNotifyEvent& handler) { m_onClick = handler; }

    // One click step, then OnClick.
    virtual void Click() = 0;

    // The drawing of the state shown, in the pixels of a device with that pixel ratio (twice
    // the pixels each way at 2), for printing and export.
    QImage picture(qreal pixelRatio) const;

protected:
    TJumperBase(QSize size, QWidget* parent);

    // The state shown, an index below kStates, and its horizontal drawing at a size.
    static constexpr int kStates = 3;
    virtual int shownState() const = 0;
    virtual void drawState(TOffscreenImage& image, QSize size, int state, const TJumperLook& look) const = 0;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The second press of a double click makes no step; the default would treat it as a
    // press and arm the release after it.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Space makes one click step; a jumper that the keyboard focused shows a dotted frame.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool swapSizeIfPending();
    void lookChanged();
    QImage renderState(QSize deviceSize, int state, const TJumperLook& look) const;
    const QImage& drawing(QSize deviceSize);

    TJumperLook m_look;
    SetupCtrls::TOrientationType m_orientation = SetupCtrls::otUp;
    TNotifyEvent m_onClick;
    bool m_swapPending = false;
    bool m_painted = false;
    bool m_leftPressed = false;
    TFocusCue m_focusCue;
    // The drawings by state, turned to the orientation, and what they were made for.
    std::array<QImage, kStates> m_drawings;
    QSize m_drawnSize;
};

class TTwoJumper : public TJumperBase
{
    Q_OBJECT
    Q_PROPERTY(bool Closed READ closed WRITE setClosed)

public:
    explicit TTwoJumper(QWidget* parent = nullptr);

    bool closed() const { return m_closed; }
    void setClosed(bool value);

    // One click step: flip Closed, apply the radio rule of an enabled TRadioPanel parent,
    // then run OnClick.
    void Click() override;

protected:
    int shownState() const override { return m_closed ? 1 : 0; }
    void drawState(TOffscreenImage& image, QSize size, int state, const TJumperLook& look) const override;

private:
    bool m_closed = false;
};

class TThreeJumper : public TJumperBase
{
    Q_OBJECT
    Q_PROPERTY(SetupCtrls::TJumperState JumperState READ jumperState WRITE setJumperState)
    Q_PROPERTY(bool AllowOpen READ allowOpen WRITE setAllowOpen)

public:
    explicit TThreeJumper(QWidget* parent = nullptr);

    SetupCtrls::TJumperState jumperState() const { return m_jumperState; }
    // jsOpen is dropped while AllowOpen is false.
    void setJumperState(SetupCtrls::TJumperState value);
    bool allowOpen() const { return m_allowOpen; }
    // Forbidding the open state moves an open jumper to jsLeft.
    void setAllowOpen(bool value);

    // One click step: jsOpen, jsLeft, jsRight, then jsOpen again (jsLeft when the open
    // state is not allowed); then OnClick.
    void Click() override;

protected:
    int shownState() const override { return int(m_jumperState); }
    void drawState(TOffscreenImage& image, QSize size, int state, const TJumperLook& look) const override;

private:
    SetupCtrls::TJumperState m_jumperState = SetupCtrls::jsOpen;
    bool m_allowOpen = true;
};
