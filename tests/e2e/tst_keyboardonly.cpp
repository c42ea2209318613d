// The page used with the keyboard alone, through real key presses in a real X server: Tab
// to a ring and open it, Tab to a jumper and set it, Enter on Done; and what a screen
// reader's bridge is told on the way.

#include "RealInput.h"

#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/PopupForm.h"
#include "support/TestSupport.h"
#include "template/MainForm.h"
#include "toolkit/Application.h"
#include "toolkit/Menu.h"

#include <QAccessible>
#include <QComboBox>
#include <QTest>
#include <memory>
#include <utility>

using namespace RealInput;

namespace {

// What the bridge to a screen reader is told while this lives, one line per notice:
// "focus IRQJumper10", "checked IRQJumper5", "expanded RangeHighlightA". The notices go to
// this record instead of the bridge.
class HeardNotices
{
public:
    HeardNotices()
    {
        s_heard = &m_heard;
        m_previous = QAccessible::installUpdateHandler(record);
    }
    ~HeardNotices()
    {
        QAccessible::installUpdateHandler(m_previous);
        s_heard = nullptr;
    }
    QStringList take() { return std::exchange(m_heard, {}); }

private:
    static void record(QAccessibleEvent* event)
    {
        const QObject* object = event->object();
        const QString name = object ? object->objectName() : QString();
        if (event->type() == QAccessible::Focus)
            *s_heard << QStringLiteral("focus ") + name;
        if (event->type() != QAccessible::StateChanged)
            return;
        const QAccessible::State changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        if (changed.checked)
            *s_heard << QStringLiteral("checked ") + name;
        if (changed.expanded)
            *s_heard << QStringLiteral("expanded ") + name;
    }

    static inline QStringList* s_heard = nullptr;
    QStringList m_heard;
    QAccessible::UpdateHandler m_previous = nullptr;
};

QString focusName()
{
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

} // namespace

class TestKeyboardOnly : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tabToTheIrq10JumperAndSpacePicksIrq10();
    void tabToTheDacRangeRingAndSpaceHoldsItsPopup();
    void enterOnDoneClosesThePopup();

private:
    // Presses Tab until the named control has the focus, at most a round of the window.
    bool tabTo(const QString& name);
    // From the page, Tab to the ring and open its popup with Space.
    TPopupForm* openWithKeys(const QString& ring);

    std::unique_ptr<TMainForm> m_form;
};

void TestKeyboardOnly::initTestCase()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs a real X server with a window manager");
    // with-screen-reader-bus.sh switches the accessibility bus on; the bridge follows it.
    QTRY_VERIFY2(QAccessible::isActive(), "no screen reader on the session bus");
}

void TestKeyboardOnly::init()
{
    m_form = std::make_unique<TMainForm>();
    m_form->loadLayout();
    TApplication::instance()->setOnIdle({}); // no help window in the way
    m_form->showAsDesigned();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QTRY_VERIFY(m_form->findChild<TBoardHighlight*>("IRQHighlight9")->prepared());
}

void TestKeyboardOnly::cleanup() { m_form.reset(); }

bool TestKeyboardOnly::tabTo(const QString& name)
{
    for (int i = 0; i < 20; ++i) {
        if (focusName() == name)
            return true;
        const QWidget* before = QApplication::focusWidget();
        if (!pressKey("Tab") || !QTest::qWaitFor([before] { return QApplication::focusWidget() != before; }))
            return false;
    }
    return focusName() == name;
}

TPopupForm* TestKeyboardOnly::openWithKeys(const QString& ring)
{
    auto* highlight = m_form->findChild<TBoardHighlight*>(ring);
    if (!highlight || !tabTo(ring) || !pressKey("space")
        || !QTest::qWaitFor([highlight] { return highlight->popup() && highlight->popup()->isActiveWindow(); }))
        return nullptr;
    return highlight->popup();
}

void TestKeyboardOnly::tabToTheIrq10JumperAndSpacePicksIrq10()
{
    HeardNotices heard;
    TPopupForm* popup = openWithKeys("IRQHighlightLo");
    QVERIFY(popup);
    QVERIFY(tabTo("IRQJumper10"));
    heard.take();
    QVERIFY(pressKey("space"));
    auto* list = m_form->findChild<QComboBox*>("IRQCombo");
    QTRY_COMPARE(list->currentText(), QString("IRQ 10"));
    QVERIFY(popup->isVisible());
    // A screen reader hears the jumper closing and the one of IRQ 5 opening.
    QCOMPARE(heard.take(), QStringList({"checked IRQJumper10", "checked IRQJumper5"}));
}

void TestKeyboardOnly::tabToTheDacRangeRingAndSpaceHoldsItsPopup()
{
    HeardNotices heard;
    QVERIFY(tabTo("RangeHighlightA"));
    QVERIFY(heard.take().contains("focus RangeHighlightA"));
    TPopupForm* popup = openWithKeys("RangeHighlightA");
    QVERIFY(popup);
    QCOMPARE(popup->windowTitle(), QString("DAC Range"));
    QVERIFY(qobject_cast<TBoardHighlight*>(popup->parentWidget())->popupHeld());
    const TMainMenu* menu = m_form->menu();
    const TMenuItem* item = nullptr;
    for (int i = 0; i < menu->count(); ++i)
        if (menu->item(i)->caption() == "&Settings")
            for (int j = 0; j < menu->item(i)->count(); ++j)
                if (menu->item(i)->item(j)->caption() == "DAC Range")
                    item = menu->item(i)->item(j);
    QVERIFY(item);
    QVERIFY(item->checkMark());
    QVERIFY(heard.take().contains("expanded RangeHighlightA"));
}

void TestKeyboardOnly::enterOnDoneClosesThePopup()
{
    TPopupForm* popup = openWithKeys("BaseHighlight");
    QVERIFY(popup);
    QVERIFY(tabTo("DoneButton"));
    QVERIFY(pressKey("Return"));
    QTRY_VERIFY(popup->isHidden());
    QVERIFY(!qobject_cast<TBoardHighlight*>(popup->parentWidget())->lit());
    // The keyboard is back on the page, on the ring it left.
    QTRY_COMPARE(QApplication::activeWindow(), m_form.get());
    QTRY_COMPARE(focusName(), QString("BaseHighlight"));
}

SETTINGS_TEST_MAIN(TestKeyboardOnly)

#include "tst_keyboardonly.moc"
