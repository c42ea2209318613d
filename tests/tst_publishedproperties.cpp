// Every published property of every setup control, set from one layout
// (fixtures/every-property.layout), and each one taking effect: hints as tooltips, cursors,
// alignment and anchors, the pop-up menu, mouse, click, size and focus events with what they
// carry, the panel's border, bevels, colours and font, and the values the controls keep.

#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/Jumpers.h"
#include "SetupCtrls/PopupForm.h"
#include "SetupCtrls/RadioPanel.h"
#include "SetupCtrls/SetupClasses.h"
#include "SetupCtrls/SetupSupporter.h"
#include "support/TestSupport.h"
#include "toolkit/Anchors.h"
#include "toolkit/Application.h"
#include "toolkit/Component.h"
#include "toolkit/ControlProperties.h"
#include "toolkit/LayoutLoader.h"
#include "toolkit/Menu.h"
#include "toolkit/StandardControls.h"

#include <QComboBox>
#include <QFile>
#include <QHelpEvent>
#include <QMenu>
#include <QMetaEnum>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolTip>
#include <memory>

using namespace Setup;
using namespace SetupCtrls;

// The window the fixture is laid out on, with a handler of every shape the fixture binds;
// each handler writes what it was given into the log.
class PropertyPage : public QWidget
{
    Q_OBJECT
public:
    QStringList log;

public slots:
    void Clicked(QObject* Sender) { log << "Click:" + Sender->objectName(); }
    void DoubleClicked(QObject* Sender) { log << "DblClick:" + Sender->objectName(); }
    void MouseDown(QObject* Sender, Setup::TMouseButton Button, Setup::TShiftState Shift, int X, int Y)
    {
        log << QStringLiteral("Down:%1:%2:%3:%4,%5")
                   .arg(Sender->objectName(), keyOf(Button), keysOf(Shift))
                   .arg(X)
                   .arg(Y);
    }
    void MouseMove(QObject* Sender, Setup::TShiftState Shift, int X, int Y)
    {
        log << QStringLiteral("Move:%1:%2:%3,%4").arg(Sender->objectName(), keysOf(Shift)).arg(X).arg(Y);
    }
    void MouseUp(QObject* Sender, Setup::TMouseButton Button, Setup::TShiftState Shift, int X, int Y)
    {
        log << QStringLiteral("Up:%1:%2:%3:%4,%5")
                   .arg(Sender->objectName(), keyOf(Button), keysOf(Shift))
                   .arg(X)
                   .arg(Y);
    }
    void RadioChanged(QObject* Sender) { log << "RadioChange:" + Sender->objectName(); }
    void Activated(QObject* Sender) { log << "Activate:" + Sender->objectName(); }
    void Deactivated(QObject* Sender) { log << "Deactivate:" + Sender->objectName(); }
    void Entered(QObject* Sender) { log << "Enter:" + Sender->objectName(); }
    void Exited(QObject* Sender) { log << "Exit:" + Sender->objectName(); }
    void Resized(QObject* Sender)
    {
        log << QStringLiteral("Resize:%1:%2x%3")
                   .arg(Sender->objectName())
                   .arg(static_cast<QWidget*>(Sender)->width())
                   .arg(static_cast<QWidget*>(Sender)->height());
    }
    // Widths go down to tens; a width under 50 is refused.
    void CanResize(QObject* Sender, int& NewWidth, int& NewHeight, bool& Resize)
    {
        log << QStringLiteral("CanResize:%1:%2x%3").arg(Sender->objectName()).arg(NewWidth).arg(NewHeight);
        Resize = NewWidth >= 50;
        NewWidth -= NewWidth % 10;
    }
    // No taller than 300.
    void ConstrainedResize(QObject* Sender, int& MinWidth, int& MinHeight, int& MaxWidth, int& MaxHeight)
    {
        log << QStringLiteral("Constraints:%1:%2,%3,%4,%5")
                   .arg(Sender->objectName())
                   .arg(MinWidth)
                   .arg(MinHeight)
                   .arg(MaxWidth)
                   .arg(MaxHeight);
        MaxHeight = 300;
    }
    void BeginCalib(QObject* Sender) { log << "BeginCalib:" + Sender->objectName(); }
    QString CardString(QObject*, int CardIndex) { return QStringLiteral("card %1").arg(CardIndex); }
    // Only channel 1 works.
    QString CalibString(QObject*, quint8 Channel, bool& ItsAllBad)
    {
        if (Channel == 1)
            ItsAllBad = false;
        return QStringLiteral("reading %1").arg(Channel);
    }

private:
    static QString keyOf(Setup::TMouseButton b)
    {
        return QString::fromLatin1(QMetaEnum::fromType<Setup::TMouseButton>().valueToKey(b));
    }
    static QString keysOf(Setup::TShiftState s)
    {
        return QString::fromLatin1(QMetaEnum::fromType<Setup::TShiftState>().valueToKeys(int(s)));
    }
};

namespace {

const QMetaObject* const kSetupControls[] = {&TTwoJumper::staticMetaObject,      &TThreeJumper::staticMetaObject,
                                             &TRadioPanel::staticMetaObject,     &TBoardImage::staticMetaObject,
                                             &TBoardHighlight::staticMetaObject, &TSetupSupporter::staticMetaObject};

QString fixturePath() { return QFINDTESTDATA("fixtures/every-property.layout"); }

// The widget that Tab moves to from w: the chain is a ring, and Tab skips what takes no focus.
QWidget* nextFocusable(QWidget* w)
{
    QWidget* next = w->nextInFocusChain();
    while (next != w && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

QString fixtureText()
{
    QFile file(fixturePath());
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the fixture layout is missing");
    return QString::fromUtf8(file.readAll());
}

// Sends a mouse event through the application, as the window system's would come.
void sendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, Qt::KeyboardModifiers keys,
               QPoint at)
{
    QMouseEvent event(type, at, w->mapToGlobal(at), button, held, keys);
    QApplication::sendEvent(w, &event);
}

// The tooltip the pointer resting at the widget's centre shows, empty for none.
QString tooltipOver(QWidget* w)
{
    QToolTip::hideText();
    const QPoint at = w->rect().center();
    QHelpEvent event(QEvent::ToolTip, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &event);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
}

// The published properties of a setup control: its own and the toolkit's that it names.
QStringList publishedBy(const QMetaObject& meta)
{
    QStringList names;
    for (int i = 0; i < meta.propertyCount(); ++i) {
        const QString name = QString::fromLatin1(meta.property(i).name());
        if (name.front().isUpper())
            names << name;
    }
    const int info = meta.indexOfClassInfo("ToolkitProperties");
    if (info >= 0)
        names << QString::fromLatin1(meta.classInfo(info).value()).split(u' ', Qt::SkipEmptyParts);
    return names;
}

// What the fixture sets, per class: property names, a group name ("Constraints") for each
// grouped one.
QHash<QString, QSet<QString>> setByFixture()
{
    QHash<QString, QSet<QString>> set;
    const std::function<void(const LayoutObject&)> walk = [&](const LayoutObject& node) {
        for (const LayoutProperty& p : node.properties)
            set[node.className] << p.name.section(u'.', 0, 0);
        for (const LayoutObject& child : node.children)
            walk(child);
    };
    walk(parseLayout(fixtureText(), QStringLiteral("every-property.layout")));
    return set;
}

} // namespace

class TestPublishedProperties : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_page = std::make_unique<PropertyPage>();
        LayoutLoader loader;
        registerSetupControls(loader);
        loader.loadFile(m_page.get(), fixturePath());
    }
    void cleanup()
    {
        QToolTip::hideText();
        m_page.reset();
    }

    void theFixtureSetsEveryPublishedPropertyOfEverySetupControl_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kSetupControls)); ++i)
            QTest::newRow(kSetupControls[i]->className()) << i;
    }

    void theFixtureSetsEveryPublishedPropertyOfEverySetupControl()
    {
        QFETCH(int, index);
        const QMetaObject* meta = kSetupControls[index];
        const QSet<QString> set = setByFixture().value(QString::fromLatin1(meta->className()));
        QStringList missing;
        for (const QString& name : publishedBy(*meta))
            if (!set.contains(name))
                missing << name;
        QCOMPARE(missing.join(u' '), QString());
    }

    void hintsShowAsTooltipsWhereShowHintSaysSo_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("shown");
        QTest::newRow("its own ShowHint") << "Two"
                                          << "two pins";
        QTest::newRow("ShowHint from the panel, and the panel's from the window") << "Three"
                                                                                  << "three pins";
        QTest::newRow("the panel's own, through ParentShowHint") << "Panel"
                                                                 << "the panel";
        QTest::newRow("a jumper without ShowHint lets its panel's show") << "TwoTop"
                                                                         << "the panel";
    }

    void hintsShowAsTooltipsWhereShowHintSaysSo()
    {
        QFETCH(QString, control);
        QFETCH(QString, shown);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        QCOMPARE(tooltipOver(widget(control)), shown);
    }

    void showHintPassesDownThroughParentShowHint_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("shows");
        QTest::newRow("picture without ShowHint") << "Board" << false;
        QTest::newRow("ring following the picture") << "Ring" << false;
        QTest::newRow("ring with ShowHint") << "Band" << true;
        QTest::newRow("disabled jumper without ShowHint") << "Off" << false;
    }

    void showHintPassesDownThroughParentShowHint()
    {
        QFETCH(QString, control);
        QFETCH(bool, shows);
        QCOMPARE(TControlProperties::showsHints(widget(control)), shows);
    }

    void cursorsChangeThePointer_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("shape");
        QTest::newRow("two-pin") << "Two" << int(Qt::PointingHandCursor);
        QTest::newRow("three-pin") << "Three" << int(Qt::CrossCursor);
        QTest::newRow("panel") << "Panel" << int(Qt::IBeamCursor);
    }

    void cursorsChangeThePointer()
    {
        QFETCH(QString, control);
        QFETCH(int, shape);
        QVERIFY(widget(control)->testAttribute(Qt::WA_SetCursor));
        QCOMPARE(int(widget(control)->cursor().shape()), shape);
    }

    void alignmentAndAnchorsPlaceControlsAsTheirParentChanges_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("laidOut");
        QTest::addColumn<QRect>("afterResize");
        // The window grows from 640 x 480 to 700 x 520, the board picture with it to 360 x 200,
        // the panel from 200 x 150 to 300 x 200; the panel's border and bevels take 6 pixels.
        QTest::newRow("picture anchored left, top and right")
            << "Board" << QRect(10, 20, 300, 200) << QRect(10, 20, 360, 200);
        QTest::newRow("picture aligned to the bottom") << "Strip" << QRect(0, 440, 640, 40) << QRect(0, 480, 700, 40);
        QTest::newRow("ring anchored right and bottom") << "Ring" << QRect(20, 30, 40, 50) << QRect(80, 30, 40, 50);
        QTest::newRow("ring aligned to the bottom") << "Band" << QRect(0, 170, 300, 30) << QRect(0, 170, 360, 30);
        QTest::newRow("jumper aligned to the top, inside the bevels")
            << "TwoTop" << QRect(6, 6, 188, 18) << QRect(6, 6, 288, 18);
        QTest::newRow("jumper anchored left and bottom") << "Two" << QRect(20, 40, 34, 18) << QRect(20, 90, 34, 18);
        QTest::newRow("jumper anchored top and right") << "Three" << QRect(100, 40, 43, 18) << QRect(200, 40, 43, 18);
        QTest::newRow("panel aligned to the bottom of its panel")
            << "Inner" << QRect(6, 120, 188, 24) << QRect(6, 170, 288, 24);
    }

    void alignmentAndAnchorsPlaceControlsAsTheirParentChanges()
    {
        QFETCH(QString, control);
        QFETCH(QRect, laidOut);
        QFETCH(QRect, afterResize);
        QCOMPARE(widget(control)->geometry(), laidOut);
        m_page->show(); // hidden widgets hear of their size only when shown
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        m_page->resize(700, 520);
        widget("Panel")->resize(300, 200);
        QCOMPARE(widget(control)->geometry(), afterResize);
    }

    void mouseEventsCallTheirHandlersWithButtonShiftAndPosition_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("expected");
        // A right press with Shift at (5, 6), a move with it held to (7, 8), the release there;
        // then a left click at (9, 10). Each handler runs after the control's own reaction.
        const auto row = [](const char* name, const QStringList& clickLines) {
            const QString c = QString::fromLatin1(name);
            QTest::newRow(name) << c
                                << (QStringList{"Down:" + c + ":mbRight:ssShift|ssRight:5,6",
                                                "Move:" + c + ":ssShift|ssRight:7,8",
                                                "Up:" + c + ":mbRight:ssShift:7,8", "Down:" + c + ":mbLeft:ssLeft:9,10"}
                                    + clickLines + QStringList{"Up:" + c + ":mbLeft::9,10"});
        };
        row("Two", {"RadioChange:Two", "Click:Two"}); // it was the panel's closed jumper: it stays closed
        row("Three", {"Click:Three"});
        row("Panel", {"Click:Panel"});
        row("Board", {"Click:Board"});
        row("Ring", {"Click:Ring"});
        // A disabled jumper gets none; they go to its panel, at (100, 70) there.
        QTest::newRow("disabled jumper") << "Off"
                                         << QStringList{"Down:Panel:mbRight:ssShift|ssRight:105,76",
                                                        "Move:Panel:ssShift|ssRight:107,78",
                                                        "Up:Panel:mbRight:ssShift:107,78",
                                                        "Down:Panel:mbLeft:ssLeft:109,80",
                                                        "Click:Panel",
                                                        "Up:Panel:mbLeft::109,80"};
    }

    void mouseEventsCallTheirHandlersWithButtonShiftAndPosition()
    {
        QFETCH(QString, control);
        QFETCH(QStringList, expected);
        QWidget* w = widget(control);
        sendMouse(w, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, Qt::ShiftModifier, {5, 6});
        sendMouse(w, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, Qt::ShiftModifier, {7, 8});
        sendMouse(w, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, Qt::ShiftModifier, {7, 8});
        sendMouse(w, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, {9, 10});
        sendMouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::NoModifier, {9, 10});
        QCOMPARE(m_page->log.join(u'\n'), expected.join(u'\n'));
    }

    void aDoubleClickIsOneClickAndOneDoubleClick_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("panel") << "Panel";
        QTest::newRow("picture") << "Board";
    }

    void aDoubleClickIsOneClickAndOneDoubleClick()
    {
        QFETCH(QString, control);
        QWidget* w = widget(control);
        const QPoint at(4, 4);
        sendMouse(w, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, at);
        sendMouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::NoModifier, at);
        sendMouse(w, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, at);
        sendMouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::NoModifier, at);
        const QString c = control;
        QCOMPARE(m_page->log, QStringList({"Down:" + c + ":mbLeft:ssLeft:4,4", "Click:" + c, "Up:" + c + ":mbLeft::4,4",
                                           "DblClick:" + c, "Down:" + c + ":mbLeft:ssLeft|ssDouble:4,4",
                                           "Up:" + c + ":mbLeft::4,4"}));
    }

    void thePopupMenuShowsWhereTheContextMenuIsAskedFor_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("panel") << "Panel";
        QTest::newRow("picture") << "Board";
    }

    void thePopupMenuShowsWhereTheContextMenuIsAskedFor()
    {
        QFETCH(QString, control);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        QWidget* w = widget(control);
        const QPoint at(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
        QApplication::sendEvent(w, &event);
        QMenu* menu = this->control<TPopupMenu>("Look")->menu();
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->actions().value(0)->text(), QStringLiteral("Look"));
        QCOMPARE(menu->pos(), w->mapToGlobal(at));
        menu->hide();
    }

    void thePanelDrawsItsBorderBevelsAndColour()
    {
        auto* panel = control<TRadioPanel>("Panel");
        const QImage image = panel->grab().toImage();
        const QColor light = panel->palette().color(QPalette::Light);
        const QColor dark = panel->palette().color(QPalette::Dark);
        const QColor green(0, 255, 0);
        // From the top edge down and from the bottom edge up, in the middle of the panel: the
        // black border, the raised outer bevel (2), the 1-pixel border of the panel's colour,
        // the lowered inner bevel (2), then the panel's colour.
        const QList<QColor> fromTop{Qt::black, light, light, green, dark, dark, green};
        const QList<QColor> fromBottom{Qt::black, dark, dark, green, light, light, green};
        for (int i = 0; i < fromTop.size(); ++i) {
            QCOMPARE(image.pixel(100, i), fromTop[i].rgb());
            QCOMPARE(image.pixel(100, image.height() - 1 - i), fromBottom[i].rgb());
        }
    }

    void aPanelFollowingItsParentsColourShowsItAndSoDoItsLabels()
    {
        auto* inner = control<TRadioPanel>("Inner");
        QCOMPARE(inner->color(), TColor(0x00FF00));
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        QCOMPARE(inner->grab().toImage().pixelColor(40, 20), QColor(0, 255, 0));
        QCOMPARE(widget("InnerLabel")->grab().toImage().pixelColor(5, 5), QColor(0, 255, 0));
        control<TRadioPanel>("Panel")->setColor(0x0000FF);
        QCOMPARE(widget("InnerLabel")->grab().toImage().pixelColor(5, 5), QColor(255, 0, 0));
    }

    void aPanelWithoutParentFontShowsTheApplicationsFont()
    {
        QCOMPARE(widget("OuterLabel")->font().pixelSize(), 20);
        QCOMPARE(widget("Panel")->font(), QApplication::font());
        QCOMPARE(widget("PanelEdit")->font(), QApplication::font());
        QVERIFY(!TControlProperties::find(widget("Panel"))->parentFont());
    }

    void aPanelWithTabStopTakesItsPlaceInTheFocusChain()
    {
        QWidget* panel = widget("Panel");
        QVERIFY(panel->focusPolicy() & Qt::TabFocus);
        // Its first child in the chain; jumpers take the keyboard's focus too.
        QCOMPARE(nextFocusable(panel), widget("TwoTop"));
        QCOMPARE(nextFocusable(widget("PanelEdit")), widget("OuterEdit"));
    }

    void resizeHandlersShapeThePanelsSize_data()
    {
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<QSize>("taken");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("width down to tens, height capped")
            << QSize(233, 350) << QSize(230, 300)
            << QStringList{"CanResize:Panel:233x350", "Constraints:Panel:0,100,0,0", "Resize:Panel:230x300"};
        QTest::newRow("refused, constraints not asked")
            << QSize(40, 120) << QSize(200, 150) << QStringList{"CanResize:Panel:40x120", "Resize:Panel:200x150"};
        QTest::newRow("allowed as asked")
            << QSize(250, 120) << QSize(250, 120)
            << QStringList{"CanResize:Panel:250x120", "Constraints:Panel:0,100,0,0", "Resize:Panel:250x120"};
    }

    void resizeHandlersShapeThePanelsSize()
    {
        QFETCH(QSize, asked);
        QFETCH(QSize, taken);
        QFETCH(QStringList, log);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        m_page->log.clear();
        widget("Panel")->resize(asked);
        QCOMPARE(widget("Panel")->size(), taken);
        QCOMPARE(m_page->log.join(u'\n'), log.join(u'\n'));
    }

    void thePanelReportsTheFocusEnteringAndLeavingIt()
    {
        m_page->show();
        QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
        widget("OuterEdit")->setFocus();
        QTRY_VERIFY(widget("OuterEdit")->hasFocus());
        m_page->log.clear();
        widget("PanelEdit")->setFocus();
        widget("Inner")->setFocus(); // still inside: no notice
        widget("OuterEdit")->setFocus();
        QCOMPARE(m_page->log, QStringList({"Enter:Panel", "Exit:Panel"}));
    }

    void thePanelsActivationHandlersGoToItsPopup()
    {
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        auto* ring = control<TBoardHighlight>("Ring");
        ring->OpenPopup();
        TPopupForm* popup = ring->popup();
        QVERIFY(popup);
        QCOMPARE(popup->windowTitle(), QStringLiteral("Ring"));
        QCOMPARE(popup->statusMemo()->toPlainText(), QStringLiteral("first\nsecond"));
        QCOMPARE(popup->statusMemo()->height(), 40);
        QTRY_VERIFY(m_page->log.contains("Activate:" + popup->objectName()));
        m_page->activateWindow();
        QTRY_VERIFY(m_page->log.contains("Deactivate:" + popup->objectName()));
        // In the popup the panel takes its final anchors.
        QCOMPARE(anchorsOf(widget("Panel")), akLeft | akTop | akRight | akBottom);
        popup->close();
    }

    void theSupporterBindsItsHandlersWithValues()
    {
        auto* sup = control<TSetupSupporter>("Sup");
        QCOMPARE(sup->cardName(), QStringLiteral("CARD-B"));
        QCOMPARE(sup->onGetCardString()(sup, 2), QStringLiteral("card 2"));
        BoxRecorder boxes;
        auto* list = new QComboBox(m_page.get());
        list->addItems({"-", "-", "-"});
        sup->addChannelControls({[list] { return list; }, {}, {}});
        sup->SetPolling(true);
        sup->TimerTick();
        sup->SetPolling(false);
        // Three channels were read; channel 1 cleared the shared flag, so no failure was shown.
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(list->itemText(2), QStringLiteral("Channel 2\treading 2"));
        QCOMPARE(m_page->log, QStringList({"BeginCalib:Sup"}));
        sup->onStopButtonClick()(sup);
        sup->onStartButtonClick()(sup);
        QCOMPARE(m_page->log.mid(1), QStringList({"Click:Sup", "Click:Sup"}));
    }

    void everyControlKeepsTheValuesOfItsLayout_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        const auto row = [](const char* control, const char* property, const QVariant& value) {
            QTest::addRow("%s %s", control, property)
                << QString::fromLatin1(control) << QString::fromLatin1(property) << value;
        };
        row("Two", "Closed", true);
        row("Two", "BaseColor", QVariant::fromValue(TColor(0x404040)));
        row("Two", "PinColor", QVariant::fromValue(TColor(0xFFFF00)));
        row("Two", "JumperColor", QVariant::fromValue(TColor(0x0000FF)));
        row("Two", "Orientation", QVariant::fromValue(otDown));
        row("Two", "BorderStyle", QVariant::fromValue(bsNone));
        row("Three", "JumperState", QVariant::fromValue(jsRight));
        row("Three", "AllowOpen", false);
        row("Panel", "RadioEnabled", true);
        row("Panel", "MemoHeight", 40);
        row("Board", "Center", true);
        row("Board", "Transparent", true);
        row("Board", "Stretch", false);
        row("Board", "AutoSize", false);
        row("Board", "Scale", false);
        row("Board", "CenterOnForm", false);
        row("Ring", "CreatePopup", false);
        row("Ring", "HighlightType", QVariant::fromValue(htOptions));
        row("Ring", "Title", QStringLiteral("&Ring"));
        row("Sup", "CompanyName", QStringLiteral("MAKER"));
        row("Sup", "CallHow", QStringLiteral("at noon"));
        row("Sup", "MultiPort", true);
        row("Sup", "Channels", QVariant::fromValue(quint8(3)));
        row("Sup", "ChangeButtons", false);
        row("Sup", "bSeries", false);
    }

    void everyControlKeepsTheValuesOfItsLayout()
    {
        QFETCH(QString, control);
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        QObject* object = m_page->findChild<QObject*>(control);
        QVERIFY(object);
        const QVariant held = object->property(property.toLatin1());
        QCOMPARE(held.metaType(), value.metaType());
        QCOMPARE(held, value);
    }

    void componentsKeepTheirTagsReferencesAndVisibility()
    {
        QCOMPARE(tagOf(widget("Board")), 11);
        QCOMPARE(tagOf(widget("Ring")), 12);
        QCOMPARE(tagOf(widget("Panel")), 21);
        QCOMPARE(tagOf(widget("Two")), 31);
        QCOMPARE(tagOf(widget("Three")), 32);
        QCOMPARE(tagOf(control<QObject>("Sup")), 41);
        auto* board = control<TBoardImage>("Board");
        QCOMPARE(board->first(), control<TBoardHighlight>("Ring"));
        QCOMPARE(board->menu(), control<TMainMenu>("Menu1"));
        QVERIFY(!board->opaque()); // transparent
        QCOMPARE(board->maximumWidth(), 400);
        QCOMPARE(control<TBoardHighlight>("Ring")->radioPanel(), control<TRadioPanel>("Panel"));
        QCOMPARE(widget("Ring")->minimumWidth(), 10);
        QCOMPARE(widget("Panel")->minimumHeight(), 100);
        QCOMPARE(widget("Three")->minimumWidth(), 20);
        QCOMPARE(widget("Two")->maximumWidth(), 60);
        QVERIFY(widget("Panel")->isVisibleTo(m_page.get()));
        QVERIFY(!widget("Hidden")->isVisibleTo(m_page.get()));
        QVERIFY(!widget("Off")->isEnabled());
        QCOMPARE(control<TRadioPanel>("Panel")->lines(), QStringList({"first", "second"}));
    }

    void storedOnlyPropertiesKeepTheirValues_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("HelpContext") << "HelpContext" << QVariant(7);
        QTest::newRow("BiDiMode") << "BiDiMode" << QVariant::fromValue(bdRightToLeft);
        QTest::newRow("ParentBiDiMode") << "ParentBiDiMode" << QVariant(false);
        QTest::newRow("Ctl3D") << "Ctl3D" << QVariant(false);
        QTest::newRow("ParentCtl3D") << "ParentCtl3D" << QVariant(false);
        QTest::newRow("FullRepaint") << "FullRepaint" << QVariant(false);
    }

    void storedOnlyPropertiesKeepTheirValues()
    {
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        const TControlProperties* panel = TControlProperties::find(widget("Panel"));
        QVERIFY(panel);
        QCOMPARE(panel->property(property.toLatin1()), value);
    }

private:
    QWidget* widget(const QString& name) const { return control<QWidget>(name); }

    template <typename T>
    T* control(const QString& name) const
    {
        return childNamed<T>(*m_page, name);
    }

    std::unique_ptr<PropertyPage> m_page;
};

SETTINGS_TEST_MAIN(TestPublishedProperties)

#include "tst_publishedproperties.moc"
