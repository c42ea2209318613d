// The page's main window under a real window manager: its design bounds are outer bounds,
// frame included, and restored from maximised it fills the desktop's work area.

#include "support/TestSupport.h"
#include "template/MainForm.h"

#include <QScreen>
#include <QTest>
#include <QWindow>
#include <memory>

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs a real X server with a window manager");
    }

    void restoredFromMaximisedThePageFillsTheWorkArea()
    {
        TMainForm form;
        form.loadLayout();
        form.showAsDesigned();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY(form.isMaximized());
        QTRY_VERIFY(!form.windowHandle()->frameMargins().isNull());
        form.showNormal();
        QTRY_VERIFY(!form.isMaximized());
        QTRY_COMPARE(form.frameGeometry(), form.screen()->availableGeometry());
    }

    // Not aligned to the desktop and not maximised, the window's frame takes the design bounds.
    void theDesignBoundsIncludeTheFrame()
    {
        QString layout = pageLayoutText();
        layout.replace(QStringLiteral("  Align = alClient\n"), QString());
        layout.replace(QStringLiteral("  Position = poScreenCenter\n"), QString());
        layout.replace(QStringLiteral("  WindowState = wsMaximized\n"), QString());
        TMainForm form;
        form.loadLayout(layout);
        form.showAsDesigned();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY(!form.windowHandle()->frameMargins().isNull());
        QTRY_COMPARE(form.frameGeometry(), QRect(216, 102, 812, 635));
        QVERIFY(form.height() < 635);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
