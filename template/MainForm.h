#pragma once
// The main window of the VT-4400 page: built from its layout, it holds the page's components
// and runs the rules that keep each setting and its jumpers in step.

#include "toolkit/Colour.h"
#include "toolkit/Event.h"
#include "toolkit/Menu.h"

#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <array>
#include <memory>

class SettingsActions;
class TBoardHighlight;
class TBoardImage;
class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TRadioPanel;
class TSetupSupporter;
class TThreeJumper;
class TTwoJumper;

class TMainForm : public QMainWindow
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ windowTitle WRITE setWindowTitle)
    // Outer bounds, frame included.
    Q_PROPERTY(int Left READ designLeft WRITE setDesignLeft)
    Q_PROPERTY(int Top READ designTop WRITE setDesignTop)
    Q_PROPERTY(int Width READ designWidth WRITE setDesignWidth)
    Q_PROPERTY(int Height READ designHeight WRITE setDesignHeight)
    Q_PROPERTY(TAlign Align MEMBER m_align)
    Q_PROPERTY(TWindowState WindowState MEMBER m_windowState)
    Q_PROPERTY(TPosition Position MEMBER m_position)
    Q_PROPERTY(TColor Color READ color WRITE setColor)
    Q_PROPERTY(TMainMenu* Menu READ menu WRITE setMenu)
    Q_PROPERTY(TNotifyEvent OnCreate READ onCreate WRITE setOnCreate)
    Q_PROPERTY(int PixelsPerInch MEMBER m_pixelsPerInch)
    Q_PROPERTY(int TextHeight MEMBER m_textHeight)

public:
    enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
    Q_ENUM(TAlign)
    enum TWindowState { wsNormal, wsMinimized, wsMaximized };
    Q_ENUM(TWindowState)
    enum TPosition { poDesigned, poDefault, poScreenCenter };
    Q_ENUM(TPosition)

    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Builds the page from the embedded layout, then runs OnCreate. Throws with one message
    // naming the line and the fault when the layout is broken; nothing is left half-built.
    void loadLayout();
    void loadLayout(const QString& text);

    // Shows the window as its layout says: centred, and maximised over the work area.
    // Whenever it is not maximised it fills the work area with alClient, else it takes its
    // design bounds; both are outer bounds, which the window settles again once the window
    // system has told it the size of its frame.
    void showAsDesigned();

    int designLeft() const { return m_designBounds.x(); }
    void setDesignLeft(int value);
    int designTop() const { return m_designBounds.y(); }
    void setDesignTop(int value);
    int designWidth() const { return m_designBounds.width(); }
    void setDesignWidth(int value);
    int designHeight() const { return m_designBounds.height(); }
    void setDesignHeight(int value);

    TColor color() const { return m_color; }
    void setColor(TColor color);
    TMainMenu* menu() const { return m_menu; }
    void setMenu(TMainMenu* menu);

    const TNotifyEvent& onCreate() const { return m_onCreate; }
    void setOnCreate(const TNotifyEvent& handler) { m_onCreate = handler; }

    TSetupSupporter* setupSupporter() const { return SetSup; }

    // Sets the page to a settings file, as "&Open Settings…" does; a bad file is refused with
    // one message and leaves the page as it was.
    bool openSettingsFile(const QString& path);

public slots:
    // Takes the references to the components once the layout is built; a component the
    // window holds that the layout lacks is refused by name.
    void loaded();

    void FormCreate(QObject* Sender);
    void Exit2Click(QObject* Sender);
    void Howtousethisprogram1Click(QObject* Sender);
    void TechnicalSupport1Click(QObject* Sender);
    void OpenSettings1Click(QObject* Sender);
    void SaveSettingsAs1Click(QObject* Sender);
    void ExportJumperSheet1Click(QObject* Sender);
    void PrintJumperSheet1Click(QObject* Sender);

    void BaseEditChange(QObject* Sender);
    void BaseJumperClick(QObject* Sender);
    void IRQComboChange(QObject* Sender);
    void IRQJumperClick(QObject* Sender);
    void IRQPanelEnter(QObject* Sender);
    void RangeComboChange(QObject* Sender);
    void RangeJumper5Click(QObject* Sender);
    void RangeJumperUClick(QObject* Sender);
    void RangeJumperBClick(QObject* Sender);
    void RangePanelEnter(QObject* Sender);
    void InvertCheck1Click(QObject* Sender);
    void InvertCheck2Click(QObject* Sender);
    void InvertCheck5Click(QObject* Sender);
    void InvertCheck6Click(QObject* Sender);
    void InvertJumper1Click(QObject* Sender);
    void InvertJumper2Click(QObject* Sender);
    void InvertJumper5Click(QObject* Sender);
    void InvertJumper6Click(QObject* Sender);
    void X12ComboChange(QObject* Sender);
    void X12JumperClick(QObject* Sender);
    void X12PanelEnter(QObject* Sender);

signals:
    // The window was closed: the program ends, whatever other windows are open.
    void closed();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindComponents();
    void addSettingsItems();
    QRect normalOuterBounds() const;
    void applyNormalBounds();
    QMargins frame() const;
    void rangeJumperClicked(QObject* sender, int kind);
    void invertCheckClicked(TCheckBox* check, TThreeJumper* jumper);
    void invertJumperClicked(TThreeJumper* jumper, TCheckBox* check);
    void selectOnFirstEntry(TComboBox* combo, int entry);

    QRect m_designBounds;
    QMargins m_frameUsed; // the frame the window's bounds were last worked out with
    bool m_settlePending = false;
    TAlign m_align = alNone;
    TWindowState m_windowState = wsNormal;
    TPosition m_position = poDesigned;
    TColor m_color = clBtnFace;
    QPointer<TMainMenu> m_menu; // a page refused while loading takes its menu with it
    TNotifyEvent m_onCreate;
    int m_pixelsPerInch = 96;
    int m_textHeight = 13;

    // The page's components, one reference each, in layout order, taken once the layout is built.
    TBoardImage* BoardImage1 = nullptr;
    TBoardHighlight *BaseHighlight = nullptr, *IRQHighlightLo = nullptr, *IRQHighlightHi = nullptr,
                    *RangeHighlightA = nullptr, *RangeHighlightB = nullptr, *RangeHighlightC = nullptr,
                    *RangeHighlightD = nullptr, *InvertHighlight0 = nullptr, *InvertHighlight1 = nullptr,
                    *X12Highlight = nullptr, *DIOHighlight = nullptr, *DACHighlight = nullptr,
                    *ADCTRHighlight = nullptr, *PowerHighlight = nullptr, *IRQHighlight9 = nullptr;
    TRadioPanel* InvertPanel = nullptr;
    TThreeJumper* InvertJumper6 = nullptr;
    TLabel *InvertLabelJP13 = nullptr, *InvertLabelJP2 = nullptr, *InvertLabelJP1 = nullptr, *InvertLabelJP8 = nullptr;
    TThreeJumper *InvertJumper2 = nullptr, *InvertJumper1 = nullptr, *InvertJumper5 = nullptr;
    TLabel *InvertLabelJP1Ptr = nullptr, *InvertLabelJP8Ptr = nullptr, *InvertLabel = nullptr;
    TCheckBox *InvertCheck1 = nullptr, *InvertCheck2 = nullptr, *InvertCheck5 = nullptr, *InvertCheck6 = nullptr;
    TRadioPanel* BasePanel = nullptr;
    TTwoJumper *BaseJumper5 = nullptr, *BaseJumper6 = nullptr, *BaseJumper7 = nullptr, *BaseJumper8 = nullptr,
               *BaseJumper9 = nullptr;
    TLabel *BaseLabel5 = nullptr, *BaseLabel6 = nullptr, *BaseLabel7 = nullptr, *BaseLabel8 = nullptr,
           *BaseLabel9 = nullptr;
    TEdit* BaseEdit = nullptr;
    TLabel* BaseLabelFeedback = nullptr;
    TRadioPanel* X12Panel = nullptr;
    TThreeJumper *X12JumperTop = nullptr, *X12JumperBot = nullptr;
    TComboBox* X12Combo = nullptr;
    TLabel* X12Label = nullptr;
    TRadioPanel *DIOPanel = nullptr, *ADCTRPanel = nullptr;
    TRadioPanel* RangePanel = nullptr;
    TTwoJumper *RangeJumperBD5 = nullptr, *RangeJumperBDU = nullptr, *RangeJumperBDB = nullptr;
    TLabel *RangeLabelBD5 = nullptr, *RangeLabelBDU = nullptr, *RangeLabelBDB = nullptr;
    TTwoJumper *RangeJumperAC5 = nullptr, *RangeJumperACU = nullptr, *RangeJumperACB = nullptr;
    TLabel *RangeLabelAC5 = nullptr, *RangeLabelACU = nullptr, *RangeLabelACB = nullptr;
    TComboBox* RangeCombo = nullptr;
    TRadioPanel* IRQPanel = nullptr;
    TTwoJumper *IRQJumper3 = nullptr, *IRQJumper4 = nullptr, *IRQJumper5 = nullptr, *IRQJumper6 = nullptr,
               *IRQJumper7 = nullptr, *IRQJumper15 = nullptr, *IRQJumper14 = nullptr, *IRQJumper12 = nullptr,
               *IRQJumper11 = nullptr, *IRQJumper10 = nullptr, *IRQJumper9 = nullptr;
    TLabel *IRQLabel3 = nullptr, *IRQLabel4 = nullptr, *IRQLabel5 = nullptr, *IRQLabel6 = nullptr, *IRQLabel7 = nullptr,
           *IRQLabel15 = nullptr, *IRQLabel14 = nullptr, *IRQLabel12 = nullptr, *IRQLabel11 = nullptr,
           *IRQLabel10 = nullptr, *IRQLabel9 = nullptr;
    TComboBox* IRQCombo = nullptr;
    TRadioPanel *DACPanel = nullptr, *PowPanel = nullptr;
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem *File1 = nullptr, *Exit2 = nullptr, *Help1 = nullptr, *Howtousethisprogram1 = nullptr,
              *TechnicalSupport1 = nullptr;
    TSetupSupporter* SetSup = nullptr;

    std::array<TTwoJumper*, 5> m_baseJumpers{};
    std::array<TTwoJumper*, 11> m_irqJumpers{};

    bool m_firstPaintSeen = false;
    std::unique_ptr<SettingsActions> m_settingsActions;
};
