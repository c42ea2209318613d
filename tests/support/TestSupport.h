#pragma once
// What several tests need: the main() of tests that run the program's own application
// object, a recorder that answers message boxes, event loops that go idle as the program's
// does, the page's layout text, and texts typed as a base address with what
// the page makes of each.

#include "toolkit/Application.h"
#include "toolkit/MessageBox.h"
#include "toolkit/SeamGuard.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>

// A test program's main() with the program's own application object, under the program's
// name: for tests of what the page does when idle and of errors its handlers raise. Other
// tests use QTEST_MAIN (or its GUILESS and APPLESS forms).
#define SETTINGS_TEST_MAIN(TestObject)                                                                                 \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        TApplication app(argc, argv);                                                                                  \
        TApplication::setApplicationName(QStringLiteral("Settings"));                                                  \
        TestObject test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

// Every message box while the recorder lives: recorded instead of shown, and answered with
// the next of the given answers, then with OK.
class BoxRecorder
{
public:
    struct Box
    {
        QString text, caption;
        unsigned flags;
    };

    explicit BoxRecorder(QList<int> answers = {})
        : m_answers(std::move(answers)),
          m_seam(MessageBox::setHandler([this](const QString& text, const QString& caption, unsigned flags) {
              boxes.append({text, caption, flags});
              if (whileShown)
                  whileShown();
              return m_answers.isEmpty() ? int(MessageBox::IDOK) : m_answers.takeFirst();
          }))
    {
    }

    QStringList texts() const
    {
        QStringList result;
        for (const Box& box : boxes)
            result << box.text;
        return result;
    }

    // Each box as "caption: text".
    QStringList captionedTexts() const
    {
        QStringList result;
        for (const Box& box : boxes)
            result << box.caption + QStringLiteral(": ") + box.text;
        return result;
    }

    QList<Box> boxes;
    std::function<void()> whileShown; // runs while each box is up

private:
    QList<int> m_answers;
    SeamGuard m_seam;
};

// The child named `name` that a test relies on: a missing one ends the test program, naming it.
template <typename T = QWidget>
T* childNamed(const QObject& parent, const QString& name)
{
    T* found = parent.findChild<T*>(name);
    if (!found)
        qFatal("no component %s", qPrintable(name));
    return found;
}

// Waiting through QTest (QTRY_*, qWait) only processes events and never lets the event loop
// go idle, so what the program does when idle (building its support windows) never happens.
// runLoopUntil runs an event loop of its own, which goes idle between events as the
// program's does, until `done` holds or the time is up; it returns `done()`.
inline bool runLoopUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() > timeoutMs)
            loop.quit();
    });
    poll.start(10);
    loop.exec();
    return done();
}

// The page's layout text as the program embeds it, for tests that load it changed.
inline QString pageLayoutText()
{
    QFile file(QStringLiteral(":/MainForm.layout"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the page layout is not embedded");
    return QString::fromUtf8(file.readAll());
}

// Texts typed as a base address and what the page makes of each: whether it is an address,
// the feedback under the edit (the address the jumpers can set, when it differs from the
// text) and the jumpers A5 to A9 (1 for closed).
struct AddressText
{
    const char* name;
    QString text;
    bool valid;
    QString feedback;
    const char* closed;
};

inline const QList<AddressText>& addressTexts()
{
    static const QList<AddressText> texts{
        {"300", QStringLiteral("300"), true, QString(), "11100"},
        {"301 shows what the jumpers can", QStringLiteral("301"), true, QStringLiteral("300"), "11100"},
        {"1300", QStringLiteral("1300"), true, QStringLiteral("300"), "11100"},
        {"FFFFFFFF", QStringLiteral("FFFFFFFF"), true, QStringLiteral("3E0"), "00000"},
        {"lower case", QStringLiteral("3e0"), true, QString(), "00000"},
        {"leading zero", QStringLiteral("03E0"), true, QString(), "00000"},
        {"nine zeros then 300", QStringLiteral("000000000300"), true, QString(), "11100"},
        {"zero", QStringLiteral("0"), true, QString(), "11111"},
        {"zeros", QStringLiteral("000"), true, QString(), "11111"},
        {"below every jumper", QStringLiteral("1F"), true, QStringLiteral("0"), "11111"},
        {"8 digits after zeros", QStringLiteral("0012345678"), true, QStringLiteral("260"), "00110"},
        {"empty", QString(), false, {}, ""},
        {"trailing blank", QStringLiteral("12 "), false, {}, ""},
        {"leading blank", QStringLiteral(" 12"), false, {}, ""},
        {"dollar", QStringLiteral("$12"), false, {}, ""},
        {"0x prefix", QStringLiteral("0x12"), false, {}, ""},
        {"sign", QStringLiteral("-12"), false, {}, ""},
        {"plus sign", QStringLiteral("+12"), false, {}, ""},
        {"not hex", QStringLiteral("G"), false, {}, ""},
        {"nine digits", QStringLiteral("100000000"), false, {}, ""},
        {"full-width digits", QStringLiteral("３００"), false, {}, ""},
        {"Arabic-Indic digits", QStringLiteral("٣٠٠"), false, {}, ""},
        {"an emoji among digits", QStringLiteral("3😀0"), false, {}, ""},
    };
    return texts;
}
