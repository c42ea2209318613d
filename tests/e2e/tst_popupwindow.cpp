// The popup window under a real window system: its outer size with the frame the window
// manager gives it, and the real pointer moving from a ring into the popup and out.

#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/PopupForm.h"

#include <QApplication>
#include <QCursor>
#include <QProcess>
#include <QTest>
#include <QWindow>

namespace {

// A window manager that is still starting can drop a window mapped in that moment; a
// second mapping then goes through.
bool showExposed(QWidget& window)
{
    window.show();
    if (QTest::qWaitForWindowExposed(&window, 2000))
        return true;
    window.hide();
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

} // namespace

class TestPopupWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowWithoutPanelHasItsOuterSizeWithTheRealFrame();
    void pointerFromTheRingIntoThePopupAndOutClosesIt();
    void theFrameHasACloseBoxButNoMinimiseOrMaximiseBox();
    void aPopupShownAgainIsWhereItWasLeft();

private:
    struct Page
    {
        QWidget window;
        TBoardImage* board = new TBoardImage(&window);
        TBoardHighlight* ring = new TBoardHighlight(board);

        Page()
        {
            window.setGeometry(40, 40, 600, 500);
            board->setCenterOnForm(false);
            board->setGeometry(20, 20, 300, 200);
            ring->setTitle("Ring");
            ring->setGeometry(50, 50, 65, 65);
        }
    };
};

void TestPopupWindow::initTestCase()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs a real X server with a window manager");
}

void TestPopupWindow::windowWithoutPanelHasItsOuterSizeWithTheRealFrame()
{
    Page page;
    QVERIFY(showExposed(page.window));
    page.ring->CMMouseEnter(TBoardHighlight::mnOwn);
    TPopupForm* popup = page.ring->popup();
    QVERIFY(popup);
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    // Once framed, the window settles to 194 x 141 with the frame and cannot shrink below it.
    QTRY_VERIFY(!popup->windowHandle()->frameMargins().isNull());
    QTRY_COMPARE(popup->frameGeometry().size(), QSize(194, 141));
    QVERIFY(popup->size().height() < 141);
    QCOMPARE(popup->minimumSize(), popup->size());
    // Without a panel: 38 under the picture (20, 20, 300 x 200) in the window's client area,
    // taken as a screen place.
    QTRY_COMPARE(popup->frameGeometry().topLeft(), QPoint(20, 258));
    popup->close();
}

void TestPopupWindow::pointerFromTheRingIntoThePopupAndOutClosesIt()
{
    Page page;
    QVERIFY(showExposed(page.window));
    QCursor::setPos(page.window.mapToGlobal(QPoint(5, 5)));
    QTRY_VERIFY(!page.ring->lit());

    QCursor::setPos(page.ring->mapToGlobal(page.ring->rect().center()));
    QTRY_VERIFY(page.ring->popup());
    TPopupForm* popup = page.ring->popup();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QTRY_VERIFY(page.ring->lit());

    QCursor::setPos(popup->geometry().center());
    QTRY_VERIFY(page.ring->popupHeld());
    QVERIFY(popup->closeOnLeave());
    QVERIFY(popup->isVisible());

    QCursor::setPos(page.window.mapToGlobal(QPoint(5, 5)));
    QTRY_VERIFY(popup->isHidden());
    QVERIFY(!page.ring->lit());
}

// What the window manager lets the user do with the window, as it tells it (_NET_WM_ALLOWED_ACTIONS).
void TestPopupWindow::theFrameHasACloseBoxButNoMinimiseOrMaximiseBox()
{
    Page page;
    QVERIFY(showExposed(page.window));
    page.ring->CMMouseEnter(TBoardHighlight::mnOwn);
    TPopupForm* popup = page.ring->popup();
    QVERIFY(popup);
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QString actions;
    QVERIFY(QTest::qWaitFor([&] {
        QProcess xprop;
        xprop.start("xprop", {"-id", QString::number(popup->winId()), "_NET_WM_ALLOWED_ACTIONS"});
        xprop.waitForFinished(10000);
        actions = QString::fromLatin1(xprop.readAllStandardOutput());
        return actions.contains("_NET_WM_ACTION_CLOSE");
    }));
    QVERIFY2(actions.contains("_NET_WM_ACTION_RESIZE"), qPrintable(actions));
    QVERIFY2(!actions.contains("_NET_WM_ACTION_MINIMIZE"), qPrintable(actions));
    QVERIFY2(!actions.contains("_NET_WM_ACTION_MAXIMIZE"), qPrintable(actions));
    popup->close();
}

// Some window managers map a window again lower than it was, each time; moved by the user,
// closed and opened again, the popup is where it was left, however often.
void TestPopupWindow::aPopupShownAgainIsWhereItWasLeft()
{
    Page page;
    QVERIFY(showExposed(page.window));
    page.ring->CMMouseEnter(TBoardHighlight::mnOwn);
    TPopupForm* popup = page.ring->popup();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QTRY_VERIFY(!popup->windowHandle()->frameMargins().isNull());
    QTRY_COMPARE(popup->frameGeometry().topLeft(), QPoint(20, 258));
    const QPoint moved(400, 300);
    popup->move(moved);
    QTRY_COMPARE(popup->frameGeometry().topLeft(), moved);
    for (int showing = 0; showing < 3; ++showing) {
        popup->close();
        QTRY_VERIFY(popup->isHidden());
        page.ring->CMMouseEnter(TBoardHighlight::mnOwn);
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        QTRY_COMPARE(popup->frameGeometry().topLeft(), moved);
    }
    popup->close();
}

QTEST_MAIN(TestPopupWindow)
#include "tst_popupwindow.moc"
