// The setting/jumper mappings of the VT-4400, without any widget.

#include "support/TestSupport.h"
#include "template/CardRules.h"

#include <QTest>

using namespace CardRules;

class TestCardRules : public QObject
{
    Q_OBJECT

private slots:
    void baseAddressTextsAreJudgedAndShown_data();
    void baseAddressTextsAreJudgedAndShown();
    void baseJumpersGiveTheirAddress_data();
    void baseJumpersGiveTheirAddress();
    void irqEntriesCloseOneJumper();
    void rangeEntriesSetTheThreeJumpers();
    void rangeJumperClicksPickTheEntry_data();
    void rangeJumperClicksPickTheEntry();
    void x12EntriesAndJumpersAgree_data();
    void x12EntriesAndJumpersAgree();
};

void TestCardRules::baseAddressTextsAreJudgedAndShown_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("feedback");
    QTest::addColumn<QString>("closed"); // A5..A9, 1 = closed

    for (const AddressText& row : addressTexts())
        QTest::newRow(row.name) << row.text << row.valid << row.feedback << QString::fromLatin1(row.closed);
}

void TestCardRules::baseAddressTextsAreJudgedAndShown()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, feedback);
    QFETCH(QString, closed);

    const auto view = viewBaseAddress(text);
    QCOMPARE(view.has_value(), valid);
    if (!view)
        return;
    QCOMPARE(view->feedback, feedback);
    QString shown;
    for (bool c : view->closed)
        shown += c ? u'1' : u'0';
    QCOMPARE(shown, closed);
}

void TestCardRules::baseJumpersGiveTheirAddress_data()
{
    QTest::addColumn<QString>("closed");
    QTest::addColumn<QString>("text");
    QTest::newRow("start") << "11100"
                           << "300";
    QTest::newRow("A8 closed") << "11110"
                               << "200";
    QTest::newRow("all closed") << "11111"
                                << "0";
    QTest::newRow("all open") << "00000"
                              << "3E0";
}

void TestCardRules::baseJumpersGiveTheirAddress()
{
    QFETCH(QString, closed);
    QFETCH(QString, text);
    BaseJumpers jumpers;
    for (int i = 0; i < kBaseJumperCount; ++i)
        jumpers[i] = closed[i] == u'1';
    QCOMPARE(baseAddressText(jumpers), text);
    // The text the jumpers give reads back as the same jumpers, with no feedback.
    const auto view = viewBaseAddress(text);
    QVERIFY(view);
    QCOMPARE(view->feedback, QString());
    QVERIFY(view->closed == jumpers);
}

void TestCardRules::irqEntriesCloseOneJumper()
{
    QCOMPARE(closedIrqJumper(-1), -1);
    QCOMPARE(closedIrqJumper(0), -1);
    QCOMPARE(closedIrqJumper(1), 0);
    QCOMPARE(closedIrqJumper(7), 6);
    QCOMPARE(closedIrqJumper(11), 10);
    QCOMPARE(closedIrqJumper(12), -1);
    QCOMPARE(irqEntryAfterClick(7, true), 7);
    QCOMPARE(irqEntryAfterClick(7, false), 0);
}

void TestCardRules::rangeEntriesSetTheThreeJumpers()
{
    struct Row
    {
        int entry;
        bool five, uni, bi;
    };
    const Row rows[] = {
        {0, true, false, true}, {1, true, true, false}, {2, false, false, true}, {3, false, true, false}};
    for (const Row& row : rows) {
        const RangeJumpers j = rangeJumpers(row.entry);
        QCOMPARE(j.fiveVolt, row.five);
        QCOMPARE(j.unipolar, row.uni);
        QCOMPARE(j.bipolar, row.bi);
    }
}

void TestCardRules::rangeJumperClicksPickTheEntry_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("nowClosed");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    const int five = int(RangeJumperKind::FiveVolt), uni = int(RangeJumperKind::Unipolar),
              bi = int(RangeJumperKind::Bipolar);
    QTest::newRow("5V closed from 0-10V") << five << true << 3 << 1;
    QTest::newRow("5V opened from ±5V") << five << false << 0 << 2;
    QTest::newRow("unipolar closed from ±10V") << uni << true << 2 << 3;
    QTest::newRow("unipolar opened from 0-5V") << uni << false << 1 << 0;
    QTest::newRow("bipolar closed from 0-10V") << bi << true << 3 << 2;
    QTest::newRow("bipolar opened from ±5V") << bi << false << 0 << 1;
    QTest::newRow("no selection, 5V closed") << five << true << -1 << 1;
    QTest::newRow("no selection, 5V opened") << five << false << -1 << -1;
    QTest::newRow("no selection, bipolar closed") << bi << true << -1 << 2;
}

void TestCardRules::rangeJumperClicksPickTheEntry()
{
    QFETCH(int, kind);
    QFETCH(bool, nowClosed);
    QFETCH(int, before);
    QFETCH(int, after);
    QCOMPARE(rangeEntryAfterClick(RangeJumperKind(kind), nowClosed, before), after);
}

// Each row: a list entry and the caps it sets (-1: none), and a cap and the entry a click on
// it picks (-1: the selection stays).
void TestCardRules::x12EntriesAndJumpersAgree_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("picked");
    QTest::newRow("PC-104") << 0 << int(SetupCtrls::jsLeft) << int(SetupCtrls::jsLeft) << 0;
    QTest::newRow("external") << 1 << int(SetupCtrls::jsRight) << int(SetupCtrls::jsRight) << 1;
    QTest::newRow("no selection; an open cap") << -1 << -1 << int(SetupCtrls::jsOpen) << -1;
    QTest::newRow("no such entry") << 2 << -1 << int(SetupCtrls::jsOpen) << -1;
}

void TestCardRules::x12EntriesAndJumpersAgree()
{
    QFETCH(int, entry);
    QFETCH(int, state);
    QFETCH(int, clicked);
    QFETCH(int, picked);
    const auto caps = x12JumperState(entry);
    QCOMPARE(caps ? int(*caps) : -1, state);
    QCOMPARE(x12EntryAfterClick(SetupCtrls::TJumperState(clicked)).value_or(-1), picked);
}

QTEST_APPLESS_MAIN(TestCardRules)
#include "tst_cardrules.moc"
