// Every popup of the page in the page's own font, whatever the desktop's font. CTest runs this
// program twice in a real X server: with the toolkit's default font, where it also keeps a
// picture of each popup's client area, and under a desktop that asks for a larger font
// (SETTINGS_DESKTOP_FONT names the font that desktop asks for), where each popup must show
// exactly the same pixels.

#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/PopupForm.h"
#include "template/MainForm.h"
#include "toolkit/Fonts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>
#include <cmath>
#include <memory>

namespace {

// The controls whose text the page font is for.
bool showsText(const QWidget* widget)
{
    return qobject_cast<const QLabel*>(widget) || qobject_cast<const QLineEdit*>(widget)
           || qobject_cast<const QComboBox*>(widget) || qobject_cast<const QCheckBox*>(widget)
           || qobject_cast<const QPushButton*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
}

// The space a caption needs: its text, and for a button its margins, for a check box its box.
QString captionOverflow(const QWidget* widget)
{
    const QFontMetrics metrics(widget->font());
    int needed = 0;
    int room = widget->width();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        needed = metrics.horizontalAdvance(label->text());
        room = label->contentsRect().width();
    } else if (const auto* box = qobject_cast<const QCheckBox*>(widget)) {
        needed = box->sizeHint().width();
    } else if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        needed = metrics.horizontalAdvance(button->text())
                 + 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    } else {
        return {};
    }
    const bool fits = needed <= room && metrics.height() <= widget->height();
    return fits ? QString()
                : QStringLiteral("%1 needs %2 x %3, has %4 x %5")
                      .arg(widget->objectName())
                      .arg(needed)
                      .arg(metrics.height())
                      .arg(room)
                      .arg(widget->height());
}

// A line of the memo that its bottom edge cuts, or none. A line reaches from its top to the
// next line's top; the text's last line to its own bottom.
QString cutLine(const QPlainTextEdit* memo)
{
    QList<int> tops;
    int last = 0;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            QTextCursor cursor(block);
            cursor.setPosition(block.position() + layout->lineAt(i).textStart());
            tops.append(memo->cursorRect(cursor).top());
            last = tops.last() + int(std::ceil(layout->lineAt(i).height()));
        }
    }
    tops.append(last);
    const int edge = memo->viewport()->height();
    for (qsizetype i = 0; i + 1 < tops.size(); ++i)
        if (tops[i] < edge && tops[i + 1] > edge)
            return QStringLiteral("line from %1 to %2, edge at %3").arg(tops[i]).arg(tops[i + 1]).arg(edge);
    return {};
}

// Where the default-font run keeps its pictures for the other run.
QDir grabsDir() { return QDir(QString::fromLocal8Bit(qgetenv("SETTINGS_POPUP_GRABS"))); }

// The client area as the X server shows it, once two grabs in a row agree.
QImage settledGrab(const QWidget* popup)
{
    QImage last;
    for (int i = 0; i < 50; ++i) {
        QTest::qWait(20);
        const QImage now = popup->screen()->grabWindow(popup->winId()).toImage();
        if (!now.isNull() && now == last)
            return now;
        last = now;
    }
    return last;
}

} // namespace

class TestPopupFonts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void thePageFaceIsTheFirstInstalledStandIn();
    void everyPopupShowsThePageFontWithCaptionsThatFitAndWholeLines();

private:
    std::unique_ptr<TMainForm> m_form;
};

void TestPopupFonts::initTestCase()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs a real X server with a window manager");
    const QString desktopFont = QString::fromLocal8Bit(qgetenv("SETTINGS_DESKTOP_FONT"));
    if (!desktopFont.isEmpty()) {
        // The desktop's font really is the larger one, else the run would prove nothing.
        const QFont font = QApplication::font();
        QCOMPARE(font.family() + u' ' + QString::number(font.pointSize()), desktopFont);
    }
    m_form = std::make_unique<TMainForm>();
    m_form->loadLayout();
    m_form->showAsDesigned();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    auto* board = m_form->findChild<TBoardImage*>();
    QVERIFY(board);
    QTRY_VERIFY(board->findChild<TBoardHighlight*>()->prepared());
}

void TestPopupFonts::cleanupTestCase() { m_form.reset(); }

void TestPopupFonts::thePageFaceIsTheFirstInstalledStandIn()
{
    QString standIn;
    for (const QString& face : Fonts::pageFaceStandIns())
        if (standIn.isEmpty() && QFontDatabase::hasFamily(face))
            standIn = face;
    if (standIn.isEmpty())
        QSKIP("none of the stand-in faces is installed");
    const QFontInfo page(m_form->font());
    QVERIFY2(page.family().startsWith(standIn), qPrintable(page.family()));
    QCOMPARE(page.pixelSize(), 11);
}

void TestPopupFonts::everyPopupShowsThePageFontWithCaptionsThatFitAndWholeLines()
{
    const QFont pageFont = m_form->font();
    const bool keepGrabs = qEnvironmentVariableIsEmpty("SETTINGS_DESKTOP_FONT");
    if (keepGrabs)
        QVERIFY(grabsDir().mkpath("."));

    // One ring of each linked group opens the group's one popup.
    QList<QPair<QString, int>> seen;
    int opened = 0;
    for (TBoardHighlight* ring : m_form->findChildren<TBoardHighlight*>()) {
        const QPair<QString, int> group{ring->title(), int(ring->highlightType())};
        if (seen.contains(group))
            continue;
        seen.append(group);
        ring->Click();
        TPopupForm* popup = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TPopupForm*>(window); form && form->isVisible())
                popup = form;
        QVERIFY2(popup, qPrintable(ring->title()));
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        ++opened;

        for (QWidget* control : popup->findChildren<QWidget*>()) {
            if (!showsText(control))
                continue;
            const QString where = ring->title() + u'/' + control->objectName();
            QVERIFY2(control->font().family() == pageFont.family(), qPrintable(where));
            QVERIFY2(control->font().pixelSize() == 11, qPrintable(where));
            QVERIFY2(QFontInfo(control->font()).family() == QFontInfo(pageFont).family(), qPrintable(where));
            const QString overflow = captionOverflow(control);
            QVERIFY2(overflow.isEmpty(), qPrintable(ring->title() + QStringLiteral(": ") + overflow));
        }
        const QString cut = cutLine(popup->statusMemo());
        QVERIFY2(cut.isEmpty(), qPrintable(ring->title() + QStringLiteral(": ") + cut));

        // The client area, pixel for pixel the same under either desktop font.
        const QImage shown = settledGrab(popup);
        const QString file = grabsDir().filePath(QStringLiteral("popup-%1.png").arg(opened));
        if (keepGrabs) {
            QVERIFY(shown.save(file));
        } else {
            const QImage before(file);
            QVERIFY2(!before.isNull(), qPrintable(file + QStringLiteral(" from the run with the default font")));
            QVERIFY2(shown == before, qPrintable(ring->title()));
        }
        // Scrolled a line on, across a paragraph's end, it still shows whole lines only.
        QScrollBar* scroll = popup->statusMemo()->verticalScrollBar();
        for (int step = 0; step < 3 && scroll->value() < scroll->maximum(); ++step) {
            scroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            const QString scrolledCut = cutLine(popup->statusMemo());
            QVERIFY2(scrolledCut.isEmpty(), qPrintable(ring->title() + QStringLiteral(", scrolled: ") + scrolledCut));
        }
        popup->close();
        QTRY_VERIFY(!popup->isVisible());
    }
    QCOMPARE(opened, 9);
}

QTEST_MAIN(TestPopupFonts)
#include "tst_popupfonts.moc"
