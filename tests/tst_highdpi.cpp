// The drawn controls at the resolution of their screen. CTest runs this program as it is and
// with QT_SCALE_FACTOR at 1.25, 1.5 and 2. At a factor of 1 every pixel is the drawing as
// specified; above it the jumpers, the rings and the photograph are drawn in the screen's own
// pixels (the same drawing made at the size the control covers there), not scaled up from the
// factor-1 pixels. At the fractional factors the controls sit between device pixels; what the
// window shows must still be each drawing copied pixel for pixel onto the device pixels its
// control covers, with no seam where a ring meets the photograph around it.

#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/Jumpers.h"
#include "SetupCtrls/RadioPanel.h"
#include "SetupCtrls/RingRender.h"
#include "toolkit/Colour.h"

#include <QPainter>
#include <QTest>

#include <cmath>

using namespace SetupCtrls;

namespace {

// The factor this run was started with.
qreal askedScale() { return qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble(); }

QImage grabbed(QWidget& widget)
{
    QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return image;
}

// The device pixels a control at `logical` (window coordinates) covers: the window system puts
// each edge on the nearest pixel boundary, halves going up.
QRect coveredPixels(const QRect& logical, qreal dpr)
{
    const auto edge = [dpr](int v) { return int(std::floor(v * dpr + 0.5)); };
    return QRect(QPoint(edge(logical.left()), edge(logical.top())),
                 QPoint(edge(logical.left() + logical.width()) - 1, edge(logical.top() + logical.height()) - 1));
}

QRect inWindow(const QWidget& widget) { return QRect(widget.mapTo(widget.window(), QPoint(0, 0)), widget.size()); }

QImage nearestUpscale(const QImage& image, qreal factor)
{
    return image.scaled((QSizeF(image.size()) * factor).toSize(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// A photograph-sized picture with fine detail: smooth scaling from it differs from scaling
// a smaller copy up.
QImage detailedPicture()
{
    QImage picture(600, 598, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, ((x ^ y) & 8) ? 255 : 0));
    return picture;
}

// The photograph as a picture shows it on `pixels` device pixels: scaled once.
QImage pictureAt(QSize pixels)
{
    return detailedPicture().scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A host window shown on the screen, so every widget in it has the screen's pixel ratio.
struct Host
{
    QWidget window;

    Host() { window.resize(600, 600); }
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
};

TBoardImage* addBoard(QWidget& window)
{
    auto* board = new TBoardImage(&window);
    board->setAutoSize(false);
    board->setCenterOnForm(false);
    board->setStretch(true);
    board->setGeometry(0, 0, 400, 399);
    board->setPicture(detailedPicture());
    return board;
}

} // namespace

class TestHighDpi : public QObject
{
    Q_OBJECT

private slots:
    void windowsHaveTheAskedScale();
    void jumpersAreDrawnAtDevicePixels_data();
    void jumpersAreDrawnAtDevicePixels();
    void ringsAreRenderedFromThePhotographAtDevicePixels();
    void photographIsScaledOnceToDevicePixels();
};

// Without this the factor-2 run would check the factor-1 drawings a second time.
void TestHighDpi::windowsHaveTheAskedScale()
{
    Host host;
    QVERIFY(host.show());
    QCOMPARE(host.window.devicePixelRatio(), askedScale());
}

void TestHighDpi::jumpersAreDrawnAtDevicePixels_data()
{
    QTest::addColumn<bool>("threePin");
    QTest::addColumn<int>("state"); // Closed for a two-pin jumper, JumperState for a three-pin one
    QTest::addColumn<TOrientationType>("orientation");
    QTest::addColumn<QRect>("place"); // in the panel, which sits at 3, 2 in the window

    QTest::newRow("two-pin open") << false << 0 << otUp << QRect(2, 1, 34, 18);
    QTest::newRow("two-pin closed, between pixels") << false << 1 << otUp << QRect(5, 7, 34, 18);
    QTest::newRow("three-pin left") << true << int(jsLeft) << otUp << QRect(1, 2, 43, 18);
    QTest::newRow("three-pin right, upright, between pixels") << true << int(jsRight) << otLeft << QRect(6, 9, 18, 43);
}

void TestHighDpi::jumpersAreDrawnAtDevicePixels()
{
    QFETCH(bool, threePin);
    QFETCH(int, state);
    QFETCH(TOrientationType, orientation);
    QFETCH(QRect, place);

    Host host;
    auto* panel = new TRadioPanel(&host.window);
    panel->setColor(0x336699);
    panel->setGeometry(3, 2, 100, 100);
    panel->show(); // a panel starts hidden
    QWidget* jumper;
    if (threePin) {
        auto* three = new TThreeJumper(panel);
        three->setJumperState(TJumperState(state));
        three->setOrientation(orientation);
        jumper = three;
    } else {
        auto* two = new TTwoJumper(panel);
        two->setClosed(state != 0);
        two->setOrientation(orientation);
        jumper = two;
    }
    jumper->setGeometry(place);
    QVERIFY(host.show());

    const qreal dpr = askedScale();
    TJumperLook look;
    look.background = 0x336699;
    const auto drawing = [&](QSize widgetSize) {
        TOffscreenImage work, view;
        const QSize drawn = jumperDrawingSize(widgetSize, orientation);
        if (threePin)
            drawThreeJumper(work, drawn, TJumperState(state), look);
        else
            drawTwoJumper(work, drawn, state != 0, look);
        turnJumperImage(work, orientation, view);
        return view.image();
    };

    const QImage window = grabbed(host.window);
    const QRect covered = coveredPixels(inWindow(*jumper), dpr);
    const QImage shown = window.copy(covered);
    QCOMPARE(shown, drawing(covered.size()));
    // The panel's colour all round: no row or column of the drawing lost or out of place.
    const QRect around = covered.adjusted(-1, -1, 1, 1);
    for (int x = around.left(); x <= around.right(); ++x)
        for (int y : {around.top(), around.bottom()})
            QCOMPARE(window.pixel(x, y), toQRgb(0x336699));
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x : {around.left(), around.right()})
            QCOMPARE(window.pixel(x, y), toQRgb(0x336699));
    if (dpr > 1)
        QVERIFY(shown != nearestUpscale(drawing(place.size()), dpr));
}

// The window with the ring shown is the window without it, but for the ring rendered from the
// photograph's pixels it covers: the ring meets the picture around it without a seam, also
// once the picture has moved to another place between device pixels.
void TestHighDpi::ringsAreRenderedFromThePhotographAtDevicePixels()
{
    Host host;
    TBoardImage* board = addBoard(host.window);
    auto* ring = new TBoardHighlight(board);
    ring->setGeometry(314, 77, 36, 54);
    QVERIFY(host.show());

    const qreal dpr = askedScale();
    for (const QPoint boardPlace : {QPoint(195, 53), QPoint(196, 54)}) {
        board->move(boardPlace);
        ring->show();
        const QImage with = grabbed(host.window);
        QVERIFY(ring->prepared());
        ring->hide();
        const QImage without = grabbed(host.window);

        const QRect covered = coveredPixels(inWindow(*ring), dpr);
        QImage ringPixels = without.copy(covered);
        RenderRing(ringPixels, 0x00FFFF, 0.5f, false); // the idle settings ring
        QImage expected = without;
        QPainter(&expected).drawImage(covered.topLeft(), ringPixels);
        QCOMPARE(with, expected);
        if (dpr > 1) {
            QImage coarse = detailedPicture()
                                .scaled(400, 399, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .copy(ring->geometry());
            RenderRing(coarse, 0x00FFFF, 0.5f, false);
            QVERIFY(with.copy(covered) != nearestUpscale(coarse, dpr));
        }
    }
}

// The photograph between device pixels too: scaled once to the pixels it covers, with the
// window's background on every side.
void TestHighDpi::photographIsScaledOnceToDevicePixels()
{
    Host host;
    TBoardImage* board = addBoard(host.window);
    board->move(195, 53);
    QVERIFY(host.show());

    const qreal dpr = askedScale();
    const QImage window = grabbed(host.window);
    const QRect covered = coveredPixels(inWindow(*board), dpr);
    const QImage shown = window.copy(covered);
    QCOMPARE(shown, pictureAt(covered.size()));
    const QRgb background = host.window.palette().color(QPalette::Window).rgb();
    for (const QPoint outside :
         {QPoint(covered.left() - 1, covered.center().y()), QPoint(covered.right() + 1, covered.center().y()),
          QPoint(covered.center().x(), covered.top() - 1), QPoint(covered.center().x(), covered.bottom() + 1)})
        QCOMPARE(window.pixel(outside), background);
    if (dpr > 1)
        QVERIFY(shown != nearestUpscale(pictureAt(QSize(400, 399)), dpr));
}

QTEST_MAIN(TestHighDpi)
#include "tst_highdpi.moc"
