#include "MainForm.h"

#include "CardRules.h"
#include "SettingsActions.h"
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/Jumpers.h"
#include "SetupCtrls/RadioPanel.h"
#include "SetupCtrls/SetupClasses.h"
#include "SetupCtrls/SetupSupporter.h"
#include "toolkit/Application.h"
#include "toolkit/Component.h"
#include "toolkit/LayoutLoader.h"
#include "toolkit/Menu.h"
#include "toolkit/Placement.h"
#include "toolkit/StandardControls.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QKeySequence>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

// The page's components by name, names compared without regard to case as in the layout.
// The window's references are filled in only once every one has been found.
class ComponentNames
{
public:
    explicit ComponentNames(const QObject* window)
    {
        for (QObject* component : window->findChildren<QObject*>())
            if (!component->objectName().isEmpty())
                m_names.insert(component->objectName().toLower(), component);
    }

    // Will point `field` at the component of that name, which must be a T.
    template <typename T>
    void take(T*& field, const char* name)
    {
        QObject* component = m_names.value(QString::fromLatin1(name).toLower());
        if (!component)
            throw std::runtime_error(std::string("the layout has no component '") + name + "'");
        T* typed = qobject_cast<T*>(component);
        if (!typed)
            throw std::runtime_error(std::string("'") + name + "' is a " + component->metaObject()->className()
                                     + ", but the window holds a " + T::staticMetaObject.className() + " of that name");
        m_fill.push_back([&field, typed] { field = typed; });
    }

    void fill() const
    {
        for (const auto& f : m_fill)
            f();
    }

private:
    QHash<QString, QObject*> m_names;
    std::vector<std::function<void()>> m_fill;
};

} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    // As the first window made, the page's window is the application's main window.
    TApplication::claimMainForm(this);
    auto* clientArea = new QWidget(this);
    clientArea->setObjectName(QStringLiteral("ClientArea"));
    clientArea->setAutoFillBackground(true);
    clientArea->installEventFilter(this);
    setCentralWidget(clientArea);
    setColor(m_color);
}

TMainForm::~TMainForm() = default;

void TMainForm::loadLayout()
{
    LayoutLoader loader;
    registerSetupControls(loader);
    loader.loadFile(this, QStringLiteral(":/MainForm.layout"));
    m_onCreate(this);
}

void TMainForm::loadLayout(const QString& text)
{
    LayoutLoader loader;
    registerSetupControls(loader);
    loader.load(this, text);
    m_onCreate(this);
}

void TMainForm::loaded()
{
    bindComponents();
    addSettingsItems();
}

void TMainForm::showAsDesigned()
{
    applyNormalBounds();
    if (m_windowState == wsMaximized)
        showMaximized();
    else
        show();
}

void TMainForm::setDesignLeft(int value)
{
    m_designBounds.moveLeft(value);
    applyNormalBounds();
}

void TMainForm::setDesignTop(int value)
{
    m_designBounds.moveTop(value);
    applyNormalBounds();
}

void TMainForm::setDesignWidth(int value)
{
    m_designBounds.setWidth(value);
    applyNormalBounds();
}

void TMainForm::setDesignHeight(int value)
{
    m_designBounds.setHeight(value);
    applyNormalBounds();
}

// The frame the window system gives the window, once it has told; nothing before.
QMargins TMainForm::frame() const
{
    const QWindow* window = windowHandle();
    const QMargins margins = window ? window->frameMargins() : QMargins();
    return isRealFrame(margins) ? margins : QMargins();
}

QRect TMainForm::normalOuterBounds() const
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect workArea = screen ? screen->availableGeometry() : QRect();
    if (m_align == alClient && !workArea.isEmpty())
        return workArea;
    QRect bounds = m_designBounds;
    if (m_position == poScreenCenter && !workArea.isEmpty())
        bounds.moveCenter(workArea.center());
    return bounds;
}

// Qt places a window by its client area; the frame is taken off the outer bounds.
void TMainForm::applyNormalBounds()
{
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    m_frameUsed = frame();
    const QRect outer = normalOuterBounds();
    setGeometry(outer.adjusted(m_frameUsed.left(), m_frameUsed.top(), -m_frameUsed.right(), -m_frameUsed.bottom()));
}

bool TMainForm::event(QEvent* event)
{
    // The window system tells the frame once the window is up, by its first paint at the
    // latest; the bounds then settle with it, after the event that told it.
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Paint:
        if (!m_settlePending && isVisible() && frame() != m_frameUsed && !isMaximized() && !isMinimized()
            && !isFullScreen()) {
            m_settlePending = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_settlePending = false;
                    applyNormalBounds();
                },
                Qt::QueuedConnection);
        }
        break;
    default: break;
    }
    return QMainWindow::event(event);
}

void TMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Restored from maximised: an alClient window fills the work area again.
    if (event->type() == QEvent::WindowStateChange && m_align == alClient && isVisible())
        applyNormalBounds();
}

void TMainForm::setColor(TColor color)
{
    m_color = color;
    QPalette palette = centralWidget()->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(toQRgb(color)));
    centralWidget()->setPalette(palette);
}

void TMainForm::setMenu(TMainMenu* menu)
{
    m_menu = menu;
    if (menu)
        menu->attach(menuBar());
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // The supporter's first idle moment must come after the page has been painted once.
    if (!m_firstPaintSeen && watched == centralWidget() && event->type() == QEvent::Paint) {
        m_firstPaintSeen = true;
        if (TApplication* app = TApplication::instance())
            app->openIdleGate();
    }
    return QMainWindow::eventFilter(watched, event);
}

#define TAKE(name) names.take(name, #name)

void TMainForm::bindComponents()
{
    ComponentNames names(this);
    TAKE(BoardImage1);
    TAKE(BaseHighlight);
    TAKE(IRQHighlightLo);
    TAKE(IRQHighlightHi);
    TAKE(RangeHighlightA);
    TAKE(RangeHighlightB);
    TAKE(RangeHighlightC);
    TAKE(RangeHighlightD);
    TAKE(InvertHighlight0);
    TAKE(InvertHighlight1);
    TAKE(X12Highlight);
    TAKE(DIOHighlight);
    TAKE(DACHighlight);
    TAKE(ADCTRHighlight);
    TAKE(PowerHighlight);
    TAKE(IRQHighlight9);
    TAKE(InvertPanel);
    TAKE(InvertJumper6);
    TAKE(InvertLabelJP13);
    TAKE(InvertLabelJP2);
    TAKE(InvertLabelJP1);
    TAKE(InvertLabelJP8);
    TAKE(InvertJumper2);
    TAKE(InvertJumper1);
    TAKE(InvertJumper5);
    TAKE(InvertLabelJP1Ptr);
    TAKE(InvertLabelJP8Ptr);
    TAKE(InvertLabel);
    TAKE(InvertCheck1);
    TAKE(InvertCheck2);
    TAKE(InvertCheck5);
    TAKE(InvertCheck6);
    TAKE(BasePanel);
    TAKE(BaseJumper5);
    TAKE(BaseJumper6);
    TAKE(BaseJumper7);
    TAKE(BaseJumper8);
    TAKE(BaseJumper9);
    TAKE(BaseLabel5);
    TAKE(BaseLabel6);
    TAKE(BaseLabel7);
    TAKE(BaseLabel8);
    TAKE(BaseLabel9);
    TAKE(BaseLabelFeedback);
    TAKE(BaseEdit);
    TAKE(X12Panel);
    TAKE(X12JumperTop);
    TAKE(X12JumperBot);
    TAKE(X12Label);
    TAKE(X12Combo);
    TAKE(DIOPanel);
    TAKE(ADCTRPanel);
    TAKE(RangePanel);
    TAKE(RangeJumperBD5);
    TAKE(RangeJumperBDU);
    TAKE(RangeJumperBDB);
    TAKE(RangeLabelBD5);
    TAKE(RangeLabelBDU);
    TAKE(RangeLabelBDB);
    TAKE(RangeJumperAC5);
    TAKE(RangeJumperACU);
    TAKE(RangeJumperACB);
    TAKE(RangeLabelAC5);
    TAKE(RangeLabelACU);
    TAKE(RangeLabelACB);
    TAKE(RangeCombo);
    TAKE(IRQPanel);
    TAKE(IRQJumper3);
    TAKE(IRQJumper4);
    TAKE(IRQJumper5);
    TAKE(IRQJumper6);
    TAKE(IRQJumper7);
    TAKE(IRQLabel3);
    TAKE(IRQLabel4);
    TAKE(IRQLabel5);
    TAKE(IRQLabel6);
    TAKE(IRQLabel7);
    TAKE(IRQJumper15);
    TAKE(IRQJumper14);
    TAKE(IRQJumper12);
    TAKE(IRQJumper11);
    TAKE(IRQJumper10);
    TAKE(IRQLabel15);
    TAKE(IRQLabel14);
    TAKE(IRQLabel12);
    TAKE(IRQLabel11);
    TAKE(IRQLabel10);
    TAKE(IRQJumper9);
    TAKE(IRQLabel9);
    TAKE(IRQCombo);
    TAKE(DACPanel);
    TAKE(PowPanel);
    TAKE(MainMenu1);
    TAKE(File1);
    TAKE(Exit2);
    TAKE(Help1);
    TAKE(Howtousethisprogram1);
    TAKE(TechnicalSupport1);
    TAKE(SetSup);
    names.fill();
    m_baseJumpers = {BaseJumper5, BaseJumper6, BaseJumper7, BaseJumper8, BaseJumper9};
}

#undef TAKE

// Window and menu -------------------------------------------------------------------------

void TMainForm::FormCreate(QObject*)
{
    m_irqJumpers = {IRQJumper3,  IRQJumper4,  IRQJumper5,  IRQJumper6,  IRQJumper7, IRQJumper9,
                    IRQJumper10, IRQJumper11, IRQJumper12, IRQJumper14, IRQJumper15};
    if (TApplication* app = TApplication::instance()) {
        QPointer<TSetupSupporter> supporter = SetSup;
        app->setOnIdle([supporter](QObject* sender, bool& done) {
            if (supporter)
                supporter->ApplicationIdle(sender, done);
        });
    }
}

void TMainForm::Exit2Click(QObject*) { close(); }

// Settings files and the jumper sheet head "&File", above a separator and "&Exit". Their keys
// work in the popups too, which are the window's tool windows. Each item has a letter of its
// own: a letter two items share only moves between them.
void TMainForm::addSettingsItems()
{
    m_settingsActions = std::make_unique<SettingsActions>(*this);
    struct Item
    {
        const char* name;
        QString caption;
        QKeySequence keys;
        void (TMainForm::*handler)(QObject*);
    };
    const Item items[] = {
        {"OpenSettings1", QStringLiteral("&Open Settings…"), QKeySequence(Qt::CTRL | Qt::Key_O),
         &TMainForm::OpenSettings1Click},
        {"SaveSettingsAs1", QStringLiteral("&Save Settings As…"), QKeySequence(Qt::CTRL | Qt::Key_S),
         &TMainForm::SaveSettingsAs1Click},
        {"ExportJumperSheet1", QStringLiteral("Export &Jumper Sheet…"), {}, &TMainForm::ExportJumperSheet1Click},
        {"PrintJumperSheet1", QStringLiteral("&Print Jumper Sheet…"), QKeySequence(Qt::CTRL | Qt::Key_P),
         &TMainForm::PrintJumperSheet1Click},
        {"N1", {}, {}, nullptr}, // a separator
    };
    int index = 0;
    for (const Item& item : items) {
        auto* menuItem = new TMenuItem(this);
        menuItem->setObjectName(QString::fromLatin1(item.name));
        menuItem->setCaption(item.caption);
        menuItem->setSeparator(!item.handler);
        menuItem->setShortcut(item.keys);
        if (item.handler)
            menuItem->setOnClick([this, handler = item.handler](QObject* sender) { (this->*handler)(sender); });
        File1->insert(index++, menuItem);
    }
}

bool TMainForm::openSettingsFile(const QString& path) { return m_settingsActions->openSettingsFile(path); }

void TMainForm::OpenSettings1Click(QObject*) { m_settingsActions->openSettings(); }

void TMainForm::SaveSettingsAs1Click(QObject*) { m_settingsActions->saveSettingsAs(); }

void TMainForm::ExportJumperSheet1Click(QObject*) { m_settingsActions->exportJumperSheet(); }

void TMainForm::PrintJumperSheet1Click(QObject*) { m_settingsActions->printJumperSheet(); }

void TMainForm::Howtousethisprogram1Click(QObject*) { SetSup->showHelp(); }

void TMainForm::TechnicalSupport1Click(QObject*) { SetSup->showTech(); }

// Base address ----------------------------------------------------------------------------

void TMainForm::BaseEditChange(QObject*)
{
    auto* panel = qobject_cast<TRadioPanel*>(BaseEdit->parentWidget());
    const auto view = CardRules::viewBaseAddress(BaseEdit->text());
    if (!view) {
        BaseEdit->setColor(panel ? panel->color() : clBtnFace);
        return;
    }
    BaseLabelFeedback->setText(view->feedback);
    for (int i = 0; i < CardRules::kBaseJumperCount; ++i)
        m_baseJumpers[i]->setClosed(view->closed[i]);
    BaseEdit->setColor(clWindow);
}

void TMainForm::BaseJumperClick(QObject*)
{
    CardRules::BaseJumpers closed;
    for (int i = 0; i < CardRules::kBaseJumperCount; ++i)
        closed[i] = m_baseJumpers[i]->closed();
    // The edit reports the new text, and its change rule takes it from there.
    BaseEdit->setText(CardRules::baseAddressText(closed));
}

// Interrupt -------------------------------------------------------------------------------

void TMainForm::IRQComboChange(QObject*)
{
    const int closed = CardRules::closedIrqJumper(IRQCombo->currentIndex());
    for (int i = 0; i < CardRules::kIrqJumperCount; ++i)
        m_irqJumpers[i]->setClosed(i == closed);
}

void TMainForm::IRQJumperClick(QObject* Sender)
{
    auto* jumper = qobject_cast<TTwoJumper*>(Sender);
    if (!jumper)
        return;
    IRQCombo->setCurrentIndex(CardRules::irqEntryAfterClick(tagOf(jumper), jumper->closed()));
    IRQComboChange(Sender);
}

void TMainForm::IRQPanelEnter(QObject*) { selectOnFirstEntry(IRQCombo, CardRules::kIrqFirstEntry); }

// DAC range -------------------------------------------------------------------------------

void TMainForm::RangeComboChange(QObject*)
{
    if (RangeCombo->currentIndex() < 0)
        RangeCombo->setCurrentIndex(0);
    const CardRules::RangeJumpers jumpers = CardRules::rangeJumpers(RangeCombo->currentIndex());
    RangeJumperAC5->setClosed(jumpers.fiveVolt);
    RangeJumperBD5->setClosed(jumpers.fiveVolt);
    RangeJumperACB->setClosed(jumpers.bipolar);
    RangeJumperBDB->setClosed(jumpers.bipolar);
    RangeJumperACU->setClosed(jumpers.unipolar);
    RangeJumperBDU->setClosed(jumpers.unipolar);
}

void TMainForm::rangeJumperClicked(QObject* sender, int kind)
{
    auto* jumper = qobject_cast<TTwoJumper*>(sender);
    if (!jumper)
        return;
    const int entry = CardRules::rangeEntryAfterClick(CardRules::RangeJumperKind(kind), jumper->closed(),
                                                      RangeCombo->currentIndex());
    RangeCombo->setCurrentIndex(entry);
    RangeComboChange(sender);
}

void TMainForm::RangeJumper5Click(QObject* Sender)
{
    rangeJumperClicked(Sender, int(CardRules::RangeJumperKind::FiveVolt));
}

void TMainForm::RangeJumperUClick(QObject* Sender)
{
    rangeJumperClicked(Sender, int(CardRules::RangeJumperKind::Unipolar));
}

void TMainForm::RangeJumperBClick(QObject* Sender)
{
    rangeJumperClicked(Sender, int(CardRules::RangeJumperKind::Bipolar));
}

void TMainForm::RangePanelEnter(QObject*) { selectOnFirstEntry(RangeCombo, CardRules::kRangeFirstEntry); }

// Port C inversion ------------------------------------------------------------------------

void TMainForm::invertCheckClicked(TCheckBox* check, TThreeJumper* jumper)
{
    jumper->setJumperState(CardRules::inversionJumperState(check->isChecked()));
}

void TMainForm::invertJumperClicked(TThreeJumper* jumper, TCheckBox* check)
{
    check->setChecked(CardRules::inversionChecked(jumper->jumperState()));
}

void TMainForm::InvertCheck1Click(QObject*) { invertCheckClicked(InvertCheck1, InvertJumper1); }
void TMainForm::InvertCheck2Click(QObject*) { invertCheckClicked(InvertCheck2, InvertJumper2); }
void TMainForm::InvertCheck5Click(QObject*) { invertCheckClicked(InvertCheck5, InvertJumper5); }
void TMainForm::InvertCheck6Click(QObject*) { invertCheckClicked(InvertCheck6, InvertJumper6); }
void TMainForm::InvertJumper1Click(QObject*) { invertJumperClicked(InvertJumper1, InvertCheck1); }
void TMainForm::InvertJumper2Click(QObject*) { invertJumperClicked(InvertJumper2, InvertCheck2); }
void TMainForm::InvertJumper5Click(QObject*) { invertJumperClicked(InvertJumper5, InvertCheck5); }
void TMainForm::InvertJumper6Click(QObject*) { invertJumperClicked(InvertJumper6, InvertCheck6); }

// ±12 V source ----------------------------------------------------------------------------

// Without a selection, the list takes its first entry and the jumpers stay as they are.
void TMainForm::X12ComboChange(QObject*)
{
    const auto state = CardRules::x12JumperState(X12Combo->currentIndex());
    if (!state) {
        X12Combo->setCurrentIndex(0);
        return;
    }
    X12JumperTop->setJumperState(*state);
    X12JumperBot->setJumperState(*state);
}

void TMainForm::X12JumperClick(QObject* Sender)
{
    auto* jumper = qobject_cast<TThreeJumper*>(Sender);
    if (!jumper)
        return;
    if (const auto entry = CardRules::x12EntryAfterClick(jumper->jumperState()))
        X12Combo->setCurrentIndex(*entry);
    X12ComboChange(Sender);
}

void TMainForm::X12PanelEnter(QObject*) { selectOnFirstEntry(X12Combo, CardRules::kX12FirstEntry); }

// A list starts without a selection; the first entry into its panel gives it the entry that
// matches the starting jumpers. Later entries leave the user's choice alone, so the list
// always agrees with its jumpers.
void TMainForm::selectOnFirstEntry(TComboBox* combo, int entry)
{
    if (combo->currentIndex() < 0)
        combo->setCurrentIndex(entry);
}
