// The application object: its idle slot, called again at once while a handler leaves Done
// false and only at the loop's next wait once it leaves it true; and its main window.

#include "support/TestSupport.h"
#include "toolkit/Application.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { TApplication::instance()->setOnIdle({}); }

    void theIdleSlotRunsAgainOnlyWhileDoneIsFalse_data()
    {
        QTest::addColumn<bool>("done");
        QTest::addColumn<bool>("manyCalls");
        QTest::newRow("Done left false: called again without waiting") << false << true;
        QTest::newRow("Done left true: the loop waits") << true << false;
    }

    // Nothing but a timer 300 ms away wakes the loop: a handler that leaves Done false must be
    // called a thousand times before it, one that leaves it true only a few.
    void theIdleSlotRunsAgainOnlyWhileDoneIsFalse()
    {
        QFETCH(bool, done);
        QFETCH(bool, manyCalls);
        TApplication* app = TApplication::instance();
        app->openIdleGate();
        QEventLoop loop;
        int calls = 0;
        app->setOnIdle([&](QObject* sender, bool& Done) {
            QCOMPARE(sender, app);
            QVERIFY(Done); // preset to true
            if (++calls == 1000)
                loop.quit();
            Done = done;
        });
        QTimer::singleShot(300, &loop, &QEventLoop::quit);
        loop.exec();
        app->setOnIdle({});
        QCOMPARE(calls >= 1000, manyCalls);
        if (!manyCalls)
            QVERIFY2(calls < 10, qPrintable(QString::number(calls)));
    }

    void theFirstWindowToClaimItIsTheMainWindowWhileItLives()
    {
        QCOMPARE(TApplication::mainForm(), nullptr);
        auto first = std::make_unique<QWidget>();
        QWidget second;
        TApplication::claimMainForm(first.get());
        TApplication::claimMainForm(&second);
        QCOMPARE(TApplication::mainForm(), first.get());
        first.reset();
        QCOMPARE(TApplication::mainForm(), nullptr);
        TApplication::claimMainForm(&second);
        QCOMPARE(TApplication::mainForm(), &second);
    }
};

SETTINGS_TEST_MAIN(TestApplication)

#include "tst_application.moc"
