#pragma once
// TRadioPanel holds the jumpers, labels and inputs of one jumper field together with its
// description lines. It waits hidden on the main window until a highlight popup moves it
// in; there it takes its final anchors. With RadioEnabled its two-pin jumpers act as
// radio buttons.

#include "ControlTypes.h"
#include "toolkit/Colour.h"
#include "toolkit/Event.h"
#include "toolkit/Types.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class TTwoJumper;

// Sender is the clicked jumper.
using TRadioPanelChangeEvent = TNotifyEvent;

class TRadioPanel : public QWidget
{
    Q_OBJECT
    // No Font and no Anchors: the panel shows no caption, and its anchors come from FinalAnchors.
    Q_CLASSINFO("ToolkitProperties",
                "Tag Left Top Width Height Cursor Hint HelpContext Align BiDiMode Constraints Ctl3D Enabled "
                "FullRepaint ParentBiDiMode ParentCtl3D ParentFont ParentShowHint PopupMenu ShowHint TabOrder "
                "TabStop Visible OnCanResize OnClick OnConstrainedResize OnDblClick OnMouseDown OnMouseMove "
                "OnMouseUp OnResize")
    Q_PROPERTY(bool RadioEnabled READ radioEnabled WRITE setRadioEnabled)
    Q_PROPERTY(QStringList Lines READ lines WRITE setLines)
    Q_PROPERTY(int MemoHeight READ memoHeight WRITE setMemoHeight)
    Q_PROPERTY(Setup::TAnchors FinalAnchors READ finalAnchors WRITE setFinalAnchors)
    Q_PROPERTY(TColor Color READ color WRITE setColor)
    Q_PROPERTY(bool ParentColor READ parentColor WRITE setParentColor)
    Q_PROPERTY(TBevelCut BevelOuter READ bevelOuter WRITE setBevelOuter)
    Q_PROPERTY(TBevelCut BevelInner READ bevelInner WRITE setBevelInner)
    Q_PROPERTY(int BevelWidth READ bevelWidth WRITE setBevelWidth)
    Q_PROPERTY(int BorderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(SetupCtrls::TBorderStyle BorderStyle READ borderStyle WRITE setBorderStyle)
    Q_PROPERTY(TNotifyEvent OnRadioChange READ onRadioChange WRITE setOnRadioChange)
    Q_PROPERTY(TNotifyEvent OnActivate READ onActivate WRITE setOnActivate)
    Q_PROPERTY(TNotifyEvent OnDeactivate READ onDeactivate WRITE setOnDeactivate)
    Q_PROPERTY(TNotifyEvent OnEnter READ onEnter WRITE setOnEnter)
    Q_PROPERTY(TNotifyEvent OnExit READ onExit WRITE setOnExit)

public:
    enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
    Q_ENUM(TBevelCut)

    explicit TRadioPanel(QWidget* parent = nullptr);
    ~TRadioPanel() override;

    bool radioEnabled() const { return m_radioEnabled; }
    void setRadioEnabled(bool value) { m_radioEnabled = value; }
    QStringList lines() const { return m_lines; }
    void setLines(const QStringList& value) { m_lines = value; }
    int memoHeight() const { return m_memoHeight; }
    void setMemoHeight(int value) { m_memoHeight = value; }
    Setup::TAnchors finalAnchors() const { return m_finalAnchors; }
    // Becomes the panel's anchors at once when it sits in its popup, else on placedInPopup.
    void setFinalAnchors(Setup::TAnchors value);
    // The background of the panel and of the opaque labels in it: with ParentColor, the
    // parent's colour; setting Color ends ParentColor.
    TColor color() const;
    void setColor(TColor value);
    bool parentColor() const { return m_parentColor; }
    void setParentColor(bool value);
    // Drawn from the outside in: the single border, the outer bevel, BorderWidth pixels of
    // the panel's colour, the inner bevel; each bevel BevelWidth pixels wide.
    TBevelCut bevelOuter() const { return m_bevelOuter; }
    void setBevelOuter(TBevelCut value);
    TBevelCut bevelInner() const { return m_bevelInner; }
    void setBevelInner(TBevelCut value);
    int bevelWidth() const { return m_bevelWidth; }
    // At least 1.
    void setBevelWidth(int value);
    int borderWidth() const { return m_borderWidth; }
    // Not negative.
    void setBorderWidth(int value);
    SetupCtrls::TBorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(SetupCtrls::TBorderStyle value);

    TRadioPanelChangeEvent onRadioChange() const { return m_onRadioChange; }
    void setOnRadioChange(const TRadioPanelChangeEvent& handler) { m_onRadioChange = handler; }
    // Handed to the popup window as its activation handlers.
    TNotifyEvent onActivate() const { return m_onActivate; }
    void setOnActivate(const TNotifyEvent& handler) { m_onActivate = handler; }
    TNotifyEvent onDeactivate() const { return m_onDeactivate; }
    void setOnDeactivate(const TNotifyEvent& handler) { m_onDeactivate = handler; }
    // Runs when the keyboard focus of the panel's window moves into the panel or one of
    // its descendants from a control outside it.
    TNotifyEvent onEnter() const { return m_onEnter; }
    void setOnEnter(const TNotifyEvent& handler) { m_onEnter = handler; }
    // Runs when that focus moves from inside the panel to a control of the same window outside it.
    TNotifyEvent onExit() const { return m_onExit; }
    void setOnExit(const TNotifyEvent& handler) { m_onExit = handler; }

    // Called by the popup once it has moved the panel in: applies FinalAnchors and
    // remembers the popup's description memo (which may follow later via setStatusMemo).
    void placedInPopup(QPlainTextEdit* statusMemo = nullptr);
    void setStatusMemo(QPlainTextEdit* statusMemo) { m_statusMemo = statusMemo; }
    bool inPopup() const { return m_inPopup; }
    QPlainTextEdit* statusMemo() const { return m_statusMemo; }

    // The controls that Tab walks through, in order: those that state the setting (edits,
    // lists, check boxes) first, then the jumpers, each in reading order (rows from the top,
    // left to right in a row).
    QList<QWidget*> tabOrder() const;

    // Leaves the clicked jumper closed and opens every other two-pin jumper among the
    // direct children; runs OnRadioChange with the jumper as Sender if anything changed.
    void ApplyRadioRule(TTwoJumper* clicked);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void focusChanged(QWidget* now);
    void applyColor();
    void updateMargins();

    bool m_radioEnabled = false;
    QStringList m_lines;
    int m_memoHeight = 58;
    Setup::TAnchors m_finalAnchors = Setup::akLeft | Setup::akTop;
    TColor m_color = clBtnFace;
    bool m_parentColor = false;
    TBevelCut m_bevelOuter = bvNone;
    TBevelCut m_bevelInner = bvNone;
    int m_bevelWidth = 1;
    int m_borderWidth = 0;
    SetupCtrls::TBorderStyle m_borderStyle = SetupCtrls::bsNone;
    TRadioPanelChangeEvent m_onRadioChange;
    TNotifyEvent m_onActivate;
    TNotifyEvent m_onDeactivate;
    TNotifyEvent m_onEnter;
    TNotifyEvent m_onExit;
    bool m_inPopup = false;
    QPointer<QPlainTextEdit> m_statusMemo;
    bool m_focusInside = false; // the last focus seen in this window was inside the panel
    QMetaObject::Connection m_focusWatch;
};
