// The page without a mouse: Tab through the rings and through each popup, Space on jumpers,
// Space and Enter on rings, Enter on the popup's buttons, Escape in a popup, and the mark
// that shows where the keyboard focus is. Keys go to the focused window, as typed.

#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/FocusMark.h"
#include "SetupCtrls/Jumpers.h"
#include "SetupCtrls/PopupForm.h"
#include "support/TestSupport.h"
#include "template/MainForm.h"
#include "toolkit/Application.h"
#include "toolkit/Menu.h"
#include "toolkit/Screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

void type(int key, bool autoRepeat = false)
{
    QWindow* window = QGuiApplication::focusWindow();
    QVERIFY(window);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(window, &press);
    QCoreApplication::sendEvent(window, &release);
}

QString focusName()
{
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

// What a setting control shows.
QString shown(const QWidget* control)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (const auto* check = qobject_cast<const QCheckBox*>(control))
        return check->isChecked() ? "ticked" : "not ticked";
    return {};
}

QImage grabbed(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theMarkInvertsEveryOtherPixelAlongTheEdges();
    void tabReachesEachRingGroupInMenuOrder();
    void tabWalksAPopupFromItsSettingToItsButtons_data();
    void tabWalksAPopupFromItsSettingToItsButtons();
    void spaceOnAJumperIsOneClick_data();
    void spaceOnAJumperIsOneClick();
    void spaceOrEnterOnARingOpensAndHoldsItsPopup_data();
    void spaceOrEnterOnARingOpensAndHoldsItsPopup();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void escapeClosesThePopupAsDoneDoes_data();
    void escapeClosesThePopupAsDoneDoes();
    void onlyAFocusTheKeyboardBroughtIsMarked();
    void aFocusedRingGroupIsMarkedOnEveryRing();

private:
    // Far from every window, so a ring left by the pointer never finds it inside a popup.
    const SeamGuard m_pointerAway = Screen::setCursorPosProvider([] { return QPoint(-500, -500); });
    template <typename T = QWidget>
    T* get(const QString& name) const
    {
        return childNamed<T>(*m_form, name);
    }
    // Opens the ring's popup from the keyboard and waits until it has the focus.
    TPopupForm* openWithKeys(const QString& ring);
    // Tabs until the named control has the focus; false after a whole round without it.
    bool tabTo(const QString& name);
    TMenuItem* menuItem(const QString& top, const QString& title) const;

    std::unique_ptr<TMainForm> m_form;
};

// The page as the program shows it, with every ring painted once and so listed in the menu.
void TestKeyboard::init()
{
    m_form = std::make_unique<TMainForm>();
    m_form->loadLayout();
    TApplication::instance()->setOnIdle({}); // no help window
    m_form->showAsDesigned();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QTRY_VERIFY(get<TBoardHighlight>("IRQHighlight9")->prepared());
}

void TestKeyboard::cleanup() { m_form.reset(); }

TMenuItem* TestKeyboard::menuItem(const QString& top, const QString& title) const
{
    const TMainMenu* menu = m_form->menu();
    for (int i = 0; i < menu->count(); ++i)
        if (menu->item(i)->caption() == top)
            for (int j = 0; j < menu->item(i)->count(); ++j)
                if (menu->item(i)->item(j)->caption() == title)
                    return menu->item(i)->item(j);
    return nullptr;
}

bool TestKeyboard::tabTo(const QString& name)
{
    for (int i = 0; i < 40 && focusName() != name; ++i)
        type(Qt::Key_Tab);
    return focusName() == name;
}

TPopupForm* TestKeyboard::openWithKeys(const QString& ring)
{
    auto* highlight = get<TBoardHighlight>(ring);
    highlight->setFocus(Qt::TabFocusReason);
    type(Qt::Key_Space);
    TPopupForm* popup = highlight->popup();
    if (!popup || !QTest::qWaitFor([popup] { return QGuiApplication::focusWindow() == popup->windowHandle(); }))
        return nullptr;
    return popup;
}

void TestKeyboard::theMarkInvertsEveryOtherPixelAlongTheEdges()
{
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 60));
    markFocus(image);
    const QRgb o = qRgb(10, 200, 60), x = qRgb(245, 55, 195);
    const QRgb expected[4][5] = {
        {x, o, x, o, x},
        {o, o, o, o, o},
        {x, o, o, o, x},
        {o, x, o, x, o},
    };
    for (int y = 0; y < 4; ++y)
        for (int xi = 0; xi < 5; ++xi)
            QVERIFY2(image.pixel(xi, y) == expected[y][xi], qPrintable(QString("pixel %1, %2").arg(xi).arg(y)));

    // Twice as wide at a pixel ratio of 2: the second ring of pixels is marked too.
    QImage wide(6, 6, QImage::Format_RGB32);
    wide.fill(qRgb(0, 0, 0));
    markFocus(wide, focusMarkThickness(2.0));
    QCOMPARE(wide.pixel(1, 1), qRgb(255, 255, 255));
    QCOMPARE(wide.pixel(2, 1), qRgb(0, 0, 0));
    QCOMPARE(wide.pixel(3, 1), qRgb(255, 255, 255));
    QCOMPARE(wide.pixel(2, 2), qRgb(0, 0, 0)); // the inside stays
}

void TestKeyboard::tabReachesEachRingGroupInMenuOrder()
{
    get<TBoardHighlight>("BaseHighlight")->setFocus(Qt::TabFocusReason);
    QStringList reached;
    for (int i = 0; i < 10; ++i) {
        if (i > 0)
            type(Qt::Key_Tab);
        const auto* ring = qobject_cast<const TBoardHighlight*>(QApplication::focusWidget());
        QVERIFY2(ring, qPrintable(focusName()));
        reached << ring->title();
    }
    QCOMPARE(reached,
             QStringList({"Base Address", "IRQ", "DAC Range", "Mode 1 Digital Inversion", "±12V Source", "Digital I/O",
                          "Analog Output", "Analog Input And Counter/Timer", "External ±12V", "Base Address"}));
    // Shift+Tab goes back the same way.
    type(Qt::Key_Backtab);
    QCOMPARE(focusName(), QString("PowerHighlight"));
}

void TestKeyboard::tabWalksAPopupFromItsSettingToItsButtons_data()
{
    QTest::addColumn<QString>("ring");
    QTest::addColumn<QStringList>("order");
    const QStringList end{"StatusMemo", "PreviousButton", "NextButton", "DoneButton"};
    QTest::newRow("base address") << "BaseHighlight"
                                  << QStringList{"BaseEdit",    "BaseJumper5", "BaseJumper6",
                                                 "BaseJumper7", "BaseJumper8", "BaseJumper9"}
                                         + end;
    QTest::newRow("IRQ") << "IRQHighlightLo"
                         << QStringList{"IRQCombo",    "IRQJumper3",  "IRQJumper4",  "IRQJumper5",
                                        "IRQJumper6",  "IRQJumper7",  "IRQJumper15", "IRQJumper14",
                                        "IRQJumper12", "IRQJumper11", "IRQJumper10", "IRQJumper9"}
                                + end;
    QTest::newRow("DAC range") << "RangeHighlightC"
                               << QStringList{"RangeCombo",     "RangeJumperAC5", "RangeJumperACU", "RangeJumperACB",
                                              "RangeJumperBDB", "RangeJumperBDU", "RangeJumperBD5"}
                                      + end;
    QTest::newRow("inversion") << "InvertHighlight0"
                               << QStringList{"InvertCheck1",  "InvertCheck2",  "InvertCheck5",  "InvertCheck6",
                                              "InvertJumper6", "InvertJumper2", "InvertJumper1", "InvertJumper5"}
                                      + end;
    QTest::newRow("±12V source") << "X12Highlight" << QStringList{"X12Combo", "X12JumperTop", "X12JumperBot"} + end;
    QTest::newRow("an information ring") << "DIOHighlight" << end;
}

void TestKeyboard::tabWalksAPopupFromItsSettingToItsButtons()
{
    QFETCH(QString, ring);
    QFETCH(QStringList, order);
    TPopupForm* popup = openWithKeys(ring);
    QVERIFY(popup);
    // The popup opens with its panel focused (or Done, without a panel); Tab goes on from there.
    if (focusName() == "DoneButton")
        type(Qt::Key_Tab);
    QStringList reached;
    for (qsizetype i = 0; i < order.size() + 1; ++i) {
        type(Qt::Key_Tab);
        reached << focusName();
    }
    QCOMPARE(reached, order + QStringList{order.first()});
    QCOMPARE(QApplication::focusWidget()->window(), popup);
}

void TestKeyboard::spaceOnAJumperIsOneClick_data()
{
    QTest::addColumn<QString>("ring");
    QTest::addColumn<QString>("jumper");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("after");
    QTest::newRow("IRQ") << "IRQHighlightHi"
                         << "IRQJumper10"
                         << "IRQCombo"
                         << "IRQ 10";
    QTest::newRow("base address") << "BaseHighlight"
                                  << "BaseJumper8"
                                  << "BaseEdit"
                                  << "200";
    QTest::newRow("inversion, three pins") << "InvertHighlight1"
                                           << "InvertJumper1"
                                           << "InvertCheck1"
                                           << "ticked";
    QTest::newRow("±12V source, three pins") << "X12Highlight"
                                             << "X12JumperTop"
                                             << "X12Combo"
                                             << "External ±12V";
}

void TestKeyboard::spaceOnAJumperIsOneClick()
{
    QFETCH(QString, ring);
    QFETCH(QString, jumper);
    QFETCH(QString, control);
    QFETCH(QString, after);
    QVERIFY(openWithKeys(ring));
    QVERIFY(tabTo(jumper));
    type(Qt::Key_Space);
    QCOMPARE(shown(get(control)), after);
    // A key held down repeats; the jumper steps once per press, not per repeat.
    type(Qt::Key_Space, true);
    QCOMPARE(shown(get(control)), after);
    QCOMPARE(focusName(), jumper);
}

void TestKeyboard::spaceOrEnterOnARingOpensAndHoldsItsPopup_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void TestKeyboard::spaceOrEnterOnARingOpensAndHoldsItsPopup()
{
    QFETCH(int, key);
    auto* ring = get<TBoardHighlight>("RangeHighlightA");
    QVERIFY(tabTo("RangeHighlightA"));
    type(key);
    QVERIFY(ring->popup());
    QVERIFY(ring->popup()->isVisible());
    QVERIFY(ring->popupHeld());
    QCOMPARE(ring->popup()->windowTitle(), QString("DAC Range"));
    QVERIFY(menuItem("&Settings", "DAC Range")->checkMark());
    for (const char* linked : {"RangeHighlightA", "RangeHighlightB", "RangeHighlightC", "RangeHighlightD"})
        QVERIFY2(get<TBoardHighlight>(linked)->lit(), linked);
    // The keyboard goes on in the popup.
    QTRY_COMPARE(QApplication::activeWindow(), ring->popup());
}

void TestKeyboard::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("shownAfter");
    QTest::newRow("Done") << "DoneButton"
                          << "";
    QTest::newRow("Next") << "NextButton"
                          << "DAC Range";
    QTest::newRow("Previous") << "PreviousButton"
                              << "Base Address";
}

void TestKeyboard::enterPressesTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(QString, shownAfter);
    TPopupForm* popup = openWithKeys("IRQHighlight9");
    QVERIFY(popup);
    QVERIFY(tabTo(button));
    type(Qt::Key_Return);
    QVERIFY(popup->isHidden());
    QVERIFY(!menuItem("&Settings", "IRQ")->checkMark());
    QString nowShown;
    for (TBoardHighlight* ring : m_form->findChildren<TBoardHighlight*>())
        if (ring->popup() && ring->popup()->isVisible())
            nowShown = ring->title();
    QCOMPARE(nowShown, shownAfter);
}

void TestKeyboard::escapeClosesThePopupAsDoneDoes_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("as it opens") << "";
    QTest::newRow("on a jumper") << "IRQJumper12";
    QTest::newRow("on the list") << "IRQCombo";
    QTest::newRow("on a button") << "NextButton";
}

void TestKeyboard::escapeClosesThePopupAsDoneDoes()
{
    QFETCH(QString, focus);
    TPopupForm* popup = openWithKeys("IRQHighlightLo");
    QVERIFY(popup);
    if (!focus.isEmpty())
        QVERIFY(tabTo(focus));
    type(Qt::Key_Escape);
    QVERIFY(popup->isHidden());
    QVERIFY(!menuItem("&Settings", "IRQ")->checkMark());
    for (const char* ring : {"IRQHighlightLo", "IRQHighlightHi", "IRQHighlight9"})
        QVERIFY2(!get<TBoardHighlight>(ring)->lit(), ring);
}

void TestKeyboard::onlyAFocusTheKeyboardBroughtIsMarked()
{
    QVERIFY(openWithKeys("IRQHighlightLo"));
    auto* jumper = get<TTwoJumper>("IRQJumper10");
    QVERIFY(tabTo("IRQJumper11"));
    const QImage unfocused = grabbed(*jumper);

    type(Qt::Key_Tab);
    QCOMPARE(focusName(), QString("IRQJumper10"));
    QImage expected = unfocused;
    markFocus(expected);
    QCOMPARE(grabbed(*jumper), expected);

    // Focused by the program or a click, it looks as without the focus.
    get("IRQCombo")->setFocus(Qt::OtherFocusReason);
    jumper->setFocus(Qt::OtherFocusReason);
    QVERIFY(jumper->hasFocus());
    QCOMPARE(grabbed(*jumper), unfocused);
}

void TestKeyboard::aFocusedRingGroupIsMarkedOnEveryRing()
{
    const QStringList group{"IRQHighlightLo", "IRQHighlightHi", "IRQHighlight9"};
    QHash<QString, QImage> plain;
    for (const QString& name : group)
        plain[name] = grabbed(*get(name));
    QVERIFY(tabTo("IRQHighlightLo"));
    // Only the first ring of the group takes the focus; all three show it.
    for (const QString& name : group) {
        QImage expected = plain[name];
        markFocus(expected);
        QCOMPARE(grabbed(*get(name)), expected);
    }
    type(Qt::Key_Tab);
    QCOMPARE(focusName(), QString("RangeHighlightA"));
    for (const QString& name : group)
        QCOMPARE(grabbed(*get(name)), plain[name]);
}

// The program's own application object: the page needs its idle slot.
SETTINGS_TEST_MAIN(TestKeyboard)

#include "tst_keyboard.moc"
