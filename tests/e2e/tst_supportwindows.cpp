// The help and technical-support windows under a real window manager: shown again, a window
// comes back maximised if it was, and where the user moved it.

#include "RealInput.h"
#include "SetupCtrls/SupportForms.h"

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// The window's states as the window manager keeps them (_NET_WM_STATE).
QString netWmState(const QWidget* window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window->winId()), QStringLiteral("_NET_WM_STATE")});
    return xprop.waitForFinished(10000) ? QString::fromLatin1(xprop.readAllStandardOutput()) : QString();
}

bool maximisedByTheWindowManager(const QWidget* window)
{
    const QString state = netWmState(window);
    return state.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_VERT"))
           && state.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_HORZ"));
}

void hideSender(QObject* sender) { static_cast<QWidget*>(sender)->window()->hide(); }

} // namespace

class TestSupportWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void aMaximisedHelpWindowComesBackMaximised();
    void aWindowMovedByTheUserComesBackWhereItWas();

private:
    std::unique_ptr<QMainWindow> m_main;
};

void TestSupportWindows::initTestCase()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs a real X server with a window manager");
}

void TestSupportWindows::init()
{
    m_main = std::make_unique<QMainWindow>();
    m_main->setCentralWidget(new QWidget);
    m_main->setGeometry(100, 100, 800, 600);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
}

void TestSupportWindows::cleanup() { m_main.reset(); }

// Maximise the help window, press Start (which hides it), choose the Help menu's entry again.
void TestSupportWindows::aMaximisedHelpWindowComesBackMaximised()
{
    THelpForm* help = BuildHelpForm(m_main.get(),
                                    {QStringLiteral("NORVIK"), QStringLiteral("VT-4400"), true, false, false});
    help->showInFront();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    help->showMaximized();
    QTRY_VERIFY(maximisedByTheWindowManager(help));
    QTRY_VERIFY(help->frameGeometry().width() > 1000); // the screen is 1280 wide
    const QSize maximised = help->frameGeometry().size();

    help->StartButtonClick(help->StartButton);
    QTRY_VERIFY(!help->isVisible());
    // A user chooses the menu entry only after the window manager has let the window go.
    QTRY_VERIFY(!maximisedByTheWindowManager(help));
    help->showInFront();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QTRY_VERIFY(maximisedByTheWindowManager(help));
    QTRY_COMPARE(help->frameGeometry().size(), maximised);
    QVERIFY(help->isMaximized());
    QTRY_COMPARE(QApplication::activeWindow(), help);
}

void TestSupportWindows::aWindowMovedByTheUserComesBackWhereItWas()
{
    TTechForm* tech = BuildTechForm(m_main.get(), QStringLiteral("NORVIK"), QStringLiteral("now"), hideSender);
    tech->showInFront();
    QVERIFY(QTest::qWaitForWindowExposed(tech));
    QTRY_VERIFY(!tech->windowHandle()->frameMargins().isNull());
    // The user drags it by its frame: the window manager moves it, the program is only told.
    const QPoint moved = tech->frameGeometry().topLeft() + QPoint(150, 90);
    QVERIFY(RealInput::xdotool({QStringLiteral("windowmove"), QString::number(tech->winId()),
                                QString::number(moved.x()), QString::number(moved.y())}));
    QTRY_VERIFY(tech->frameGeometry().topLeft() != moved - QPoint(150, 90));
    const QRect before = tech->frameGeometry();

    RealInput::click(tech->CloseButton);
    QTRY_VERIFY(!tech->isVisible());
    tech->showInFront();
    QVERIFY(QTest::qWaitForWindowExposed(tech));
    QTRY_COMPARE(tech->frameGeometry(), before);
}

QTEST_MAIN(TestSupportWindows)
#include "tst_supportwindows.moc"
