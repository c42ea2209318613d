// The program forced onto native Wayland (weston's headless compositor, no X server): it
// starts, shows its help window, opens popups wherever the compositor puts them, and its
// Start, Done, Previous, Next, close box and Exit work, with nothing left lit or held and no
// warning. The headless compositor takes no pointer or keyboard input from outside, so the
// clicks and keys here are Qt's test events delivered to the program's windows, and the
// pointer's comings and goings are the enter and leave notices the window system would send.

#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/PopupForm.h"
#include "SetupCtrls/SetupSupporter.h"
#include "SetupCtrls/SupportForms.h"
#include "support/TestSupport.h"
#include "template/MainForm.h"
#include "toolkit/Application.h"
#include "toolkit/Menu.h"

#include <QEnterEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

QtMessageHandler g_testHandler = nullptr;
QStringList g_warnings;

void collectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        g_warnings << message;
    g_testHandler(type, context, message);
}

// The window system tells a window that the pointer has come onto it at a point, or left it.
void pointerComesOnto(QWidget* window, QPoint at)
{
    QEnterEvent enter(at, at, window->mapToGlobal(at));
    QCoreApplication::sendEvent(window->windowHandle(), &enter);
}

void pointerLeaves(QWidget* window)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(window->windowHandle(), &leave);
}

void clickButton(QWidget* window, const char* name)
{
    auto* button = window->findChild<QPushButton*>(QLatin1String(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class TestNativeWayland : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void theProgramWorksWithoutPlacingOrFollowingThePointer();

private:
    template <typename T = QWidget>
    T* get(const QString& name) const
    {
        return childNamed<T>(*m_form, name);
    }
    QAction* menuAction(const QString& top, const QString& item) const;
    TPopupForm* shownPopup() const;
    QStringList litRings() const;
    QStringList checkedItems() const;
    void checkNothingLitOrHeld();

    std::unique_ptr<TMainForm> m_form;
};

void TestNativeWayland::initTestCase()
{
    if (!QGuiApplication::platformName().startsWith("wayland"))
        QSKIP("runs on a Wayland compositor (scripts/with-wayland.sh, QT_QPA_PLATFORM=wayland)");
    g_testHandler = qInstallMessageHandler(collectWarnings);
}

void TestNativeWayland::cleanupTestCase()
{
    if (g_testHandler)
        qInstallMessageHandler(g_testHandler);
}

QAction* TestNativeWayland::menuAction(const QString& top, const QString& item) const
{
    for (QAction* entry : m_form->menuBar()->actions())
        if (entry->text() == top && entry->menu())
            for (QAction* action : entry->menu()->actions())
                if (action->text() == item)
                    return action;
    qFatal("no menu item %s", qPrintable(item));
}

TPopupForm* TestNativeWayland::shownPopup() const
{
    TPopupForm* shown = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* popup = qobject_cast<TPopupForm*>(window); popup && popup->isVisible())
            shown = popup;
    return shown;
}

QStringList TestNativeWayland::litRings() const
{
    QStringList lit;
    for (const TBoardHighlight* ring : m_form->findChildren<TBoardHighlight*>())
        if (ring->lit())
            lit << ring->objectName();
    return lit;
}

QStringList TestNativeWayland::checkedItems() const
{
    QStringList checked;
    for (const TMenuItem* item : m_form->findChildren<TMenuItem*>())
        if (item->checkMark())
            checked << item->caption();
    return checked;
}

void TestNativeWayland::checkNothingLitOrHeld()
{
    QTRY_VERIFY(!shownPopup());
    QCOMPARE(litRings(), QStringList());
    QCOMPARE(checkedItems(), QStringList());
}

void TestNativeWayland::theProgramWorksWithoutPlacingOrFollowingThePointer()
{
    m_form = std::make_unique<TMainForm>();
    m_form->loadLayout();
    TApplication::setQuitOnLastWindowClosed(false);
    connect(m_form.get(), &TMainForm::closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    m_form->showAsDesigned();
    THelpForm* help = nullptr;
    QVERIFY(runLoopUntil(
        [&] {
            help = m_form->setupSupporter()->helpForm();
            return help && help->isVisible();
        },
        20000));
    QVERIFY(QTest::qWaitForWindowExposed(help));

    // Start: the tour holds the first popup wherever the compositor put it.
    clickButton(help, "StartButton");
    QTRY_VERIFY(shownPopup());
    TPopupForm* popup = shownPopup();
    QCOMPARE(popup->windowTitle(), QString("Base Address"));
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QVERIFY(qobject_cast<TBoardHighlight*>(popup->parentWidget())->popupHeld());
    QCOMPARE(checkedItems(), QStringList{"Base Address"});

    // Next and Previous walk the settings; Done closes.
    clickButton(popup, "NextButton");
    QTRY_COMPARE(shownPopup() ? shownPopup()->windowTitle() : QString(), QString("IRQ"));
    QVERIFY(QTest::qWaitForWindowExposed(shownPopup()));
    clickButton(shownPopup(), "PreviousButton");
    QTRY_COMPARE(shownPopup() ? shownPopup()->windowTitle() : QString(), QString("Base Address"));
    QVERIFY(QTest::qWaitForWindowExposed(shownPopup()));
    clickButton(shownPopup(), "DoneButton");
    checkNothingLitOrHeld();

    // A popup from the menu, closed with its close box.
    menuAction("&Options", "Analog Output")->trigger();
    QTRY_VERIFY(shownPopup());
    popup = shownPopup();
    QCOMPARE(popup->windowTitle(), QString("Analog Output"));
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QCloseEvent closeBox;
    QCoreApplication::sendEvent(popup->windowHandle(), &closeBox);
    checkNothingLitOrHeld();

    // The pointer from a ring into its popup and out again, told only by enter and leave.
    auto* ring = get<TBoardHighlight>("X12Highlight");
    pointerComesOnto(m_form.get(), ring->mapTo(m_form.get(), ring->rect().center()));
    QTRY_VERIFY(ring->popup() && ring->popup()->isVisible());
    popup = ring->popup();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    pointerLeaves(m_form.get());
    pointerComesOnto(popup, popup->rect().center());
    QTRY_VERIFY(ring->popupHeld());
    QVERIFY(popup->closeOnLeave());
    pointerLeaves(popup);
    checkNothingLitOrHeld();

    // Exit ends the program's loop with other windows open.
    menuAction("&Help", "&Technical Support")->trigger();
    QTRY_VERIFY(m_form->setupSupporter()->techForm()->isVisible());
    QTimer::singleShot(0, menuAction("&File", "&Exit"), &QAction::trigger);
    bool gaveUp = false;
    QTimer::singleShot(10000, qApp, [&gaveUp] {
        gaveUp = true;
        QCoreApplication::exit(1);
    });
    QCOMPARE(TApplication::exec(), 0);
    QVERIFY(!gaveUp);
    QVERIFY(m_form->isHidden());
    m_form.reset();
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(u'\n')));
}

SETTINGS_TEST_MAIN(TestNativeWayland)

#include "tst_nativewayland.moc"
