// The window-system platform the program asks Qt for, from the environment it starts in.

#include "toolkit/Platform.h"

#include <QTest>

class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void platformListFollowsTheSession_data();
    void platformListFollowsTheSession();
    void theCommandLineChoiceIsSeen();
};

void TestPlatform::platformListFollowsTheSession_data()
{
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<QByteArray>("list");

    QTest::newRow("an X session") << QByteArray() << QByteArray(":0") << QByteArray() << QByteArray("x11")
                                  << QByteArray("xcb");
    QTest::newRow("a Wayland session with XWayland runs on X")
        << QByteArray() << QByteArray(":0") << QByteArray("wayland-0") << QByteArray("wayland")
        << QByteArray("xcb;wayland");
    QTest::newRow("a Wayland session told by its type alone")
        << QByteArray() << QByteArray(":1") << QByteArray() << QByteArray("wayland") << QByteArray("xcb;wayland");
    QTest::newRow("Wayland without an X server")
        << QByteArray() << QByteArray() << QByteArray("wayland-1") << QByteArray() << QByteArray("wayland");
    QTest::newRow("native Wayland chosen, X as the fallback")
        << QByteArray("wayland") << QByteArray(":0") << QByteArray("wayland-0") << QByteArray("wayland")
        << QByteArray("wayland;xcb");
    QTest::newRow("X chosen") << QByteArray("xcb") << QByteArray(":0") << QByteArray("wayland-0") << QByteArray()
                              << QByteArray("xcb;wayland");
    QTest::newRow("a list chosen keeps its order and options")
        << QByteArray("wayland:nomouse;xcb") << QByteArray(":0") << QByteArray("wayland-0") << QByteArray()
        << QByteArray("wayland:nomouse;xcb");
    QTest::newRow("an unknown platform falls back to those there are")
        << QByteArray("nonesuch") << QByteArray(":0") << QByteArray("wayland-0") << QByteArray()
        << QByteArray("nonesuch;xcb;wayland");
    QTest::newRow("offscreen without a display")
        << QByteArray("offscreen") << QByteArray() << QByteArray() << QByteArray() << QByteArray("offscreen");
    QTest::newRow("a blank choice is no choice")
        << QByteArray("  ") << QByteArray(":0") << QByteArray() << QByteArray() << QByteArray("xcb");
    QTest::newRow("no display at all") << QByteArray() << QByteArray() << QByteArray() << QByteArray("tty")
                                       << QByteArray();
}

void TestPlatform::platformListFollowsTheSession()
{
    QFETCH(QByteArray, chosen);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, session);
    QFETCH(QByteArray, list);
    Platform::Environment environment;
    environment.chosen = chosen;
    environment.display = display;
    environment.waylandDisplay = wayland;
    environment.sessionType = session;
    QCOMPARE(Platform::platformList(environment), list);
}

// Qt takes -platform from the arguments over the environment; the program then leaves it be.
void TestPlatform::theCommandLineChoiceIsSeen()
{
    char program[] = "Settings", option[] = "-platform", value[] = "wayland";
    char* withOption[] = {program, option, value, nullptr};
    char* without[] = {program, nullptr};
    Platform::Environment environment = Platform::current(3, withOption);
    QVERIFY(environment.chosenOnCommandLine);
    environment.display = ":0";
    QCOMPARE(Platform::platformList(environment), QByteArray());
    QVERIFY(!Platform::current(1, without).chosenOnCommandLine);
}

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
