// The jumper sheet: the settings in words, every field's jumpers drawn as its popup draws
// them, and a PDF page of A4 or US Letter that a standard tool reads.

#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/Jumpers.h"
#include "support/DialogAnswers.h"
#include "support/TestSupport.h"
#include "template/JumperSheet.h"
#include "template/MainForm.h"
#include "template/PageSettings.h"
#include "template/SheetOutput.h"
#include "toolkit/Application.h"
#include "toolkit/Menu.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// IRQ 10, 0-10V, bits 2 and 6 inverted, the external ±12 V source, and an address with a bit
// the jumpers cannot set.
CardSettings knownSettings()
{
    CardSettings settings;
    settings.baseAddress = QStringLiteral("301");
    settings.irqEntry = 7;
    settings.rangeEntry = 3;
    settings.inverted = {false, true, false, true};
    settings.x12Entry = 1;
    return settings;
}

const QStringList kJumpers = {"BaseJumper5",    "BaseJumper6",    "BaseJumper7",    "BaseJumper8",    "BaseJumper9",
                              "IRQJumper3",     "IRQJumper4",     "IRQJumper5",     "IRQJumper6",     "IRQJumper7",
                              "IRQJumper9",     "IRQJumper10",    "IRQJumper11",    "IRQJumper12",    "IRQJumper14",
                              "IRQJumper15",    "RangeJumperAC5", "RangeJumperACU", "RangeJumperACB", "RangeJumperBD5",
                              "RangeJumperBDU", "RangeJumperBDB", "InvertJumper1",  "InvertJumper2",  "InvertJumper5",
                              "InvertJumper6",  "X12JumperTop",   "X12JumperBot"};

// What a PDF tool reads off a file: its text, or its details.
QString pdfTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("(%1 failed: %2)").arg(tool, QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Words that lie outside the page, as pdftotext -bbox places them (points from the top left).
QStringList wordsOffThePage(const QString& pdf)
{
    const QString boxes = pdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpression page(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
    const QRegularExpressionMatch size = page.match(boxes);
    if (!size.hasMatch())
        return {QStringLiteral("(no page in %1)").arg(boxes.left(200))};
    const double width = size.captured(1).toDouble(), height = size.captured(2).toDouble();
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)<"));
    QStringList off;
    for (const QRegularExpressionMatch& m : word.globalMatch(boxes))
        if (m.captured(3).toDouble() > width || m.captured(4).toDouble() > height)
            off << m.captured(5);
    return off;
}

} // namespace

Q_DECLARE_METATYPE(CardSettings)

class TestJumperSheet : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theSettingsAreStatedInWords_data();
    void theSettingsAreStatedInWords();
    void everyJumperIsDrawnAsItsPopupDrawsIt();
    void theFieldsKeepTheirJumpersPlacesAndDoNotOverlap();
    void closedAndOpenJumpersDifferInBlackAndWhite();
    void thePdfSheetIsOneA4PageAToolReads();
    void thePrintedSheetFitsAUsLetterPage();
    void theSheetIsExportedInTheFormatItsNameAsks_data();
    void theSheetIsExportedInTheFormatItsNameAsks();

private:
    QImage renderedSheet(const JumperSheet& sheet) const;

    std::unique_ptr<TMainForm> m_page;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestJumperSheet::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_page = std::make_unique<TMainForm>();
    m_page->loadLayout();
    PageSettings(*m_page).apply(knownSettings());
}

void TestJumperSheet::cleanup()
{
    m_page.reset();
    TApplication::instance()->setOnIdle({});
}

QImage TestJumperSheet::renderedSheet(const JumperSheet& sheet) const
{
    QImage image(JumperSheet::kWidth, JumperSheet::kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    sheet.paint(painter, 1);
    return image;
}

void TestJumperSheet::theSettingsAreStatedInWords_data()
{
    QTest::addColumn<CardSettings>("settings");
    QTest::addColumn<QStringList>("words");

    QTest::newRow("the page as it starts")
        << CardSettings{}
        << QStringList{"300 hex", "IRQ 5 (the page's starting setting)", "±5V (the page's starting setting)",
                       "no bit inverted", "PC-104 ±12V (the page's starting setting)"};
    QTest::newRow("the known settings") << knownSettings()
                                        << QStringList{"301 hex, set on the card as 300 hex", "IRQ 10", "0-10V",
                                                       "bits 2 and 6 inverted", "External ±12V"};
    CardSettings all;
    all.baseAddress = "0003e0";
    all.irqEntry = 0;
    all.rangeEntry = 0;
    all.x12Entry = 0;
    all.inverted = {true, true, true, true};
    QTest::newRow("every bit, the first entries")
        << all << QStringList{"0003e0 hex", "IRQs Disabled", "±5V", "bits 1, 2, 5 and 6 inverted", "PC-104 ±12V"};
    CardSettings one;
    one.baseAddress = "FFFFFFFF";
    one.inverted = {false, false, true, false};
    QTest::newRow("one bit, an address of all bits")
        << one
        << QStringList{"FFFFFFFF hex, set on the card as 3E0 hex", "IRQ 5 (the page's starting setting)",
                       "±5V (the page's starting setting)", "bit 5 inverted",
                       "PC-104 ±12V (the page's starting setting)"};
}

void TestJumperSheet::theSettingsAreStatedInWords()
{
    QFETCH(CardSettings, settings);
    QFETCH(QStringList, words);
    const SettingsInWords described = describeSettings(settings);
    QCOMPARE((QStringList{described.baseAddress, described.irq, described.range, described.inversion, described.x12}),
             words);
}

void TestJumperSheet::everyJumperIsDrawnAsItsPopupDrawsIt()
{
    const JumperSheet sheet(*m_page, knownSettings(), QDate(2026, 12, 13));
    const QImage drawn = renderedSheet(sheet);
    const QHash<QString, QRect> places = sheet.jumperPlaces();
    QCOMPARE(QStringList(places.keyBegin(), places.keyEnd()).size(), kJumpers.size());
    // Every settings ring opened, as a click on it opens its popup.
    for (TBoardHighlight* ring : m_page->findChildren<TBoardHighlight*>())
        if (ring->highlightType() == SetupCtrls::htSettings && !ring->popupHeld())
            ring->Click();
    for (const QString& name : kJumpers) {
        auto* jumper = m_page->findChild<QWidget*>(name);
        QVERIFY2(jumper && jumper->isVisible(), qPrintable(name + " is not shown in a popup"));
        QVERIFY2(places.contains(name), qPrintable(name));
        const QImage inPopup = jumper->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(places[name].size(), inPopup.size());
        QVERIFY2(drawn.copy(places[name]) == inPopup, qPrintable(name + " is drawn otherwise than in its popup"));
    }
}

void TestJumperSheet::theFieldsKeepTheirJumpersPlacesAndDoNotOverlap()
{
    const JumperSheet sheet(*m_page, knownSettings(), QDate(2026, 12, 13));
    const QHash<QString, QRect> places = sheet.jumperPlaces();
    // Within a field, the jumpers stand as in their popup (the layout's distances).
    const struct
    {
        const char *from, *to;
        QPoint distance;
    } pairs[] = {{"BaseJumper5", "BaseJumper9", {0, 80}},      {"IRQJumper3", "IRQJumper9", {8, 264}},
                 {"IRQJumper15", "IRQJumper10", {0, 80}},      {"RangeJumperAC5", "RangeJumperBD5", {0, 112}},
                 {"InvertJumper6", "InvertJumper1", {-4, 48}}, {"InvertJumper2", "InvertJumper5", {40, 0}},
                 {"X12JumperTop", "X12JumperBot", {0, 24}}};
    for (const auto& pair : pairs)
        QCOMPARE(places[pair.to].topLeft() - places[pair.from].topLeft(), pair.distance);
    // All below the photograph, on the sheet, and no two on each other.
    const QRect below(0, 44 + 399, JumperSheet::kWidth, JumperSheet::kHeight - 44 - 399);
    for (auto it = places.begin(); it != places.end(); ++it) {
        QVERIFY2(below.contains(it.value()), qPrintable(it.key()));
        for (auto other = std::next(it); other != places.end(); ++other)
            QVERIFY2(!it.value().intersects(other.value()), qPrintable(it.key() + " on " + other.key()));
    }
}

void TestJumperSheet::closedAndOpenJumpersDifferInBlackAndWhite()
{
    const JumperSheet sheet(*m_page, knownSettings(), QDate(2026, 12, 13));
    const QImage grey = renderedSheet(sheet).convertToFormat(QImage::Format_Grayscale8);
    const QHash<QString, QRect> places = sheet.jumperPlaces();
    // Between the pins: the cap of the closed IRQ 10 jumper, the bare body of the open IRQ 3.
    const auto between = [&](const char* name) {
        const QRect r = places[QString::fromLatin1(name)];
        return qGray(grey.pixel(r.center().x(), r.top() + 3));
    };
    const int open = between("IRQJumper3"), closed = between("IRQJumper10");
    QVERIFY2(open - closed >= 60, qPrintable(QStringLiteral("grey %1 open, %2 closed").arg(open).arg(closed)));
}

void TestJumperSheet::thePdfSheetIsOneA4PageAToolReads()
{
    const QString pdf = m_dir->filePath("sheet.pdf");
    QCOMPARE(exportJumperSheet(JumperSheet(*m_page, knownSettings(), QDate(2026, 12, 13)), pdf), QString());
    const QString info = pdfTool(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains(QRegularExpression("Pages: +1\n")), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression("Page size: +595 x 842 pts \\(A4\\)")), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression("Title: +NORVIK VT-4400 jumper settings\n")), qPrintable(info));
    const QString text = pdfTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
    for (const char* expected :
         {"NORVIK VT-4400 jumper settings", "2026-12-13", "1 Base Address", "301 hex, set on the card as 300 hex",
          "2 IRQ", "IRQ 10", "3 DAC Range", "0-10V", "4 Mode 1 Digital Inversion", "bits 2 and 6 inverted",
          "5 ±12V Source", "External ±12V", "A9", "IRQ15", "DAC B/D 5V", "JP13", "JP20"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)),
                 qPrintable(QString::fromUtf8(expected) + " not in: " + text));
    QCOMPARE(wordsOffThePage(pdf), QStringList());
}

void TestJumperSheet::thePrintedSheetFitsAUsLetterPage()
{
    const QString pdf = m_dir->filePath("printed.pdf");
    PrintDialogAnswer dialog([&pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::Letter));
    });
    BoxRecorder boxes;
    m_page->findChild<TMenuItem*>("PrintJumperSheet1")->click();
    QCOMPARE(dialog.asked, 1);
    QCOMPARE(boxes.captionedTexts(), QStringList());
    const QString info = pdfTool(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains(QRegularExpression("Pages: +1\n")), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression("Page size: +612 x 792 pts \\(letter\\)")), qPrintable(info));
    const QString text = pdfTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
    QVERIFY2(text.contains("bits 2 and 6 inverted") && text.contains("open jumper shows its pins bare"),
             qPrintable(text));
    QCOMPARE(wordsOffThePage(pdf), QStringList());
}

void TestJumperSheet::theSheetIsExportedInTheFormatItsNameAsks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("start"); // the file's first bytes; empty when it is refused
    QTest::newRow("PDF") << "sheet.pdf" << QByteArray("%PDF-");
    QTest::newRow("PNG") << "sheet.PNG" << QByteArray("\x89PNG\r\n");
    QTest::newRow("SVG") << "sheet.svg" << QByteArray("<?xml");
    QTest::newRow("another kind") << "sheet.txt" << QByteArray();
}

void TestJumperSheet::theSheetIsExportedInTheFormatItsNameAsks()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, start);
    FileDialogAnswers dialog;
    dialog.path = m_dir->filePath(name);
    BoxRecorder boxes;
    m_page->findChild<TMenuItem*>("ExportJumperSheet1")->click();
    QCOMPARE(dialog.asked.size(), 1);
    QCOMPARE(dialog.asked[0].filters,
             QStringList({"PDF document (*.pdf)", "PNG picture (*.png)", "SVG drawing (*.svg)"}));
    QFile file(dialog.path);
    if (start.isEmpty()) {
        QCOMPARE(boxes.captionedTexts(),
                 QStringList{QStringLiteral("Export Jumper Sheet: Cannot write the jumper sheet \"%1\": "
                                            "its name does not end in .pdf, .png or .svg.")
                                 .arg(dialog.path)});
        QVERIFY(!file.exists());
        return;
    }
    QCOMPARE(boxes.captionedTexts(), QStringList());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(start.size()), start);
    if (name.endsWith(".PNG"))
        QCOMPARE(QImage(dialog.path).size(), QSize(1588, 2112));
}

SETTINGS_TEST_MAIN(TestJumperSheet)

#include "tst_jumpersheet.moc"
