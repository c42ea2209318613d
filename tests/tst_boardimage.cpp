#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "support/HighlightFixture.h"
#include "toolkit/Anchors.h"
#include "toolkit/Colour.h"
#include "toolkit/Jpeg.h"
#include "toolkit/Placement.h"
#include "toolkit/WindowMessage.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <stdexcept>

namespace {

// Every pixel tells where it came from, so drawn positions can be checked exactly.
QImage coordinatePicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + y / 256));
    return image;
}

QImage plainPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(30, 120, 60));
    return image;
}

// The picture written in a format into a file of the directory.
QString writePicture(const QTemporaryDir& dir, const QImage& image, const QByteArray& format)
{
    const QString path = dir.filePath(QStringLiteral("picture.") + QString::fromLatin1(format));
    QImageWriter writer(path, format);
    if (!writer.write(image))
        qFatal("cannot write %s: %s", format.constData(), qPrintable(writer.errorString()));
    return path;
}

QString writeBytes(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", name);
    return path;
}

// A bitmap file header announcing `width` x `height` pixels of 24 bits, without the pixels.
QByteArray bitmapHeader(qint32 width, qint32 height)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    out << quint32(54) << quint32(0) << quint32(54);                    // file size, reserved, pixels at
    out << quint32(40) << width << height << quint16(1) << quint16(24); // info header, planes, bits
    out << quint32(0) << quint32(0) << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
    return bytes;
}

const QRgb kButtonFace = toQRgb(clBtnFace);

// A board sized as on the page, with AutoSize off so the picture does not size it.
void placeAsOnPage(TBoardImage& board)
{
    board.setAutoSize(false);
    board.setCenterOnForm(false);
    board.setGeometry(195, 53, 400, 399);
}

} // namespace

Q_DECLARE_METATYPE(Picture::Kind)

class TestBoardImage : public QObject
{
    Q_OBJECT

private slots:
    void startsWithItsClassDefaults();
    void pictureBoundsFollowStretchAndCenter_data();
    void pictureBoundsFollowStretchAndCenter();
    void aspectComesFromTheLastPicture();
    void opaqueOnlyWhenThePictureCoversTheControl_data();
    void opaqueOnlyWhenThePictureCoversTheControl();
    void settersRefreshOnlyOnChange();
    void autoSizeTakesThePictureSizeWithinConstraints();
    void paintsPictureStretchedOrClippedAtNegativeOffsets();
    void paintsTheSamePixelsForTheRingsAsOnScreen();
    void aPictureFromAFileDrawsTheSameAfterTheFirstPaint_data();
    void aPictureFromAFileDrawsTheSameAfterTheFirstPaint();
    void picturePropertyDecodesAResource();
    void picturePropertyRefusesMissingOrDamagedFiles();
    void picturesOfOtherKindsAreTaken_data();
    void picturesOfOtherKindsAreTaken();
    void brokenOrOversizedPicturesAreRefusedWithOneMessage_data();
    void brokenOrOversizedPicturesAreRefusedWithOneMessage();
    void transparentPicturesLetTheBackgroundShow_data();
    void transparentPicturesLetTheBackgroundShow();
    void anUncoveredControlIsClearedWithItsColour_data();
    void anUncoveredControlIsClearedWithItsColour();
    void autoSizeLeavesTheLengthAnAlignmentGives_data();
    void autoSizeLeavesTheLengthAnAlignmentGives();
    void centredPositionTruncatesTowardZero_data();
    void centredPositionTruncatesTowardZero();
    void recordsLayoutPlaceOnceAndCentresInMainWindow();
    void firstFrameAlreadyShowsThePictureCentred();
    void startTourWithoutFirstDoesNothing();
    void startTourOpensAndHoldsFirstsPopup();
};

void TestBoardImage::startsWithItsClassDefaults()
{
    TBoardImage board;
    QCOMPARE(board.size(), QSize(105, 105));
    QVERIFY(board.autoSize());
    QVERIFY(board.scale());
    QVERIFY(board.centerOnForm());
    QVERIFY(!board.stretch());
    QVERIFY(!board.center());
    QVERIFY(!board.transparent());
    QVERIFY(!board.first());
    QVERIFY(!board.menu());
    QVERIFY(board.picture().isNull());
    QCOMPARE(board.aspect(), 1.0);
    QVERIFY(!board.designRecorded());
    QCOMPARE(board.designLeft(), 0);
    QCOMPARE(board.designTop(), 0);
    QVERIFY(!board.opaque());
    // The highlights are the only children: other parts walk the child list.
    QVERIFY(board.children().isEmpty());
}

void TestBoardImage::pictureBoundsFollowStretchAndCenter_data()
{
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<bool>("center");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("bounds");

    QTest::newRow("stretched to the control") << true << true << QSize(600, 598) << QRect(0, 0, 400, 399);
    QTest::newRow("centred, smaller") << false << true << QSize(300, 200) << QRect(50, 99, 300, 200);
    // (400 - 601) / 2 truncates to -100, (399 - 598) / 2 to -99.
    QTest::newRow("centred, larger") << false << true << QSize(601, 598) << QRect(-100, -99, 601, 598);
    QTest::newRow("top-left corner") << false << false << QSize(300, 200) << QRect(0, 0, 300, 200);
    QTest::newRow("empty picture centred") << false << true << QSize() << QRect(200, 199, 0, 0);
}

void TestBoardImage::pictureBoundsFollowStretchAndCenter()
{
    QFETCH(bool, stretch);
    QFETCH(bool, center);
    QFETCH(QSize, picture);
    QFETCH(QRect, bounds);

    TBoardImage board;
    placeAsOnPage(board);
    board.setStretch(stretch);
    board.setCenter(center);
    if (picture.isValid())
        board.setPicture(plainPicture(picture.width(), picture.height()));
    QCOMPARE(board.PictureBounds(), bounds);
}

void TestBoardImage::aspectComesFromTheLastPicture()
{
    TBoardImage board;
    placeAsOnPage(board);
    board.setPicture(QImage());
    QCOMPARE(board.aspect(), 1.0); // never a graphic
    board.setPicture(plainPicture(600, 598));
    QCOMPARE(board.aspect(), 598.0 / 600.0);
    board.setPicture(QImage());
    QCOMPARE(board.aspect(), 598.0 / 600.0); // an empty picture keeps the last ratio
    board.setPicture(plainPicture(300, 200));
    QCOMPARE(board.aspect(), 200.0 / 300.0);
}

void TestBoardImage::opaqueOnlyWhenThePictureCoversTheControl_data()
{
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("opaque");

    QTest::newRow("stretched photograph") << true << false << QSize(600, 598) << true;
    QTest::newRow("stretched small graphic") << true << false << QSize(30, 20) << true;
    QTest::newRow("600x598 unstretched in 400x399") << false << false << QSize(600, 598) << true;
    QTest::newRow("300x200 unstretched in 400x399") << false << false << QSize(300, 200) << false;
    QTest::newRow("wide but not tall enough") << false << false << QSize(600, 398) << false;
    QTest::newRow("transparent stretched") << true << true << QSize(600, 598) << false;
    QTest::newRow("empty picture") << true << false << QSize() << false;
}

void TestBoardImage::opaqueOnlyWhenThePictureCoversTheControl()
{
    QFETCH(bool, stretch);
    QFETCH(bool, transparent);
    QFETCH(QSize, picture);
    QFETCH(bool, opaque);

    TBoardImage board;
    placeAsOnPage(board);
    board.setPicture(plainPicture(600, 598)); // starts opaque when stretched
    board.setStretch(stretch);
    board.setTransparent(transparent);
    board.setPicture(picture.isValid() ? plainPicture(picture.width(), picture.height()) : QImage());
    QCOMPARE(board.opaque(), opaque);
}

void TestBoardImage::settersRefreshOnlyOnChange()
{
    TBoardImage board;
    placeAsOnPage(board);
    board.setPicture(plainPicture(300, 200));
    QVERIFY(!board.opaque());
    // Shrinking the control refreshes nothing by itself, so the mark is stale...
    board.resize(200, 100);
    QVERIFY(!board.opaque());
    // ...an equal value runs nothing...
    board.setStretch(false);
    board.setCenter(false);
    board.setTransparent(false);
    board.setScale(true);
    QVERIFY(!board.opaque());
    // ...and a changed one refreshes.
    board.setScale(false);
    QVERIFY(board.opaque());
}

void TestBoardImage::autoSizeTakesThePictureSizeWithinConstraints()
{
    // Shown, so that resizes reach the control at once.
    QWidget holder;
    holder.resize(800, 800);
    TBoardImage& board = *new TBoardImage(&holder);
    board.setCenterOnForm(false);
    holder.show();
    board.setPicture(QImage());
    QCOMPARE(board.size(), QSize(105, 105)); // no picture, no size to take
    board.resize(120, 90);
    QCOMPARE(board.size(), QSize(120, 90));

    board.setPicture(plainPicture(300, 200));
    QCOMPARE(board.size(), QSize(300, 200));
    board.resize(50, 50); // AutoSize holds the picture's size
    QCOMPARE(board.size(), QSize(300, 200));

    board.setMaximumSize(400, 400);
    board.setPicture(plainPicture(600, 598));
    QCOMPARE(board.size(), QSize(400, 400));

    board.setAutoSize(false);
    board.resize(400, 399);
    QCOMPARE(board.size(), QSize(400, 399));
    board.setPicture(plainPicture(300, 200));
    QCOMPARE(board.size(), QSize(400, 399));
    board.setAutoSize(true);
    QCOMPARE(board.size(), QSize(300, 200));
}

void TestBoardImage::paintsPictureStretchedOrClippedAtNegativeOffsets()
{
    TBoardImage board;
    placeAsOnPage(board);
    const QImage picture = coordinatePicture(600, 598);
    board.setPicture(picture);
    board.setCenter(true);
    QImage shown = board.grab().toImage();
    QCOMPARE(shown.pixel(0, 0), picture.pixel(100, 99));
    QCOMPARE(shown.pixel(399, 398), picture.pixel(499, 497));

    board.setStretch(true);
    shown = board.grab().toImage();
    QCOMPARE(shown.size(), QSize(400, 399));
    const QImage expected = picture.scaled(400, 399, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (const QPoint p : {QPoint(0, 0), QPoint(200, 200), QPoint(399, 398)})
        QCOMPARE(shown.pixel(p), expected.pixel(p));
}

void TestBoardImage::paintsTheSamePixelsForTheRingsAsOnScreen()
{
    TBoardImage board;
    placeAsOnPage(board);
    board.setStretch(true);
    board.setPicture(coordinatePicture(600, 598));
    const QImage shown = board.grab().toImage().convertToFormat(QImage::Format_RGB32);

    const QRect area(314, 77, 36, 54); // the base address ring's place
    QImage beneath(board.size(), QImage::Format_RGB32);
    beneath.fill(Qt::black);
    {
        QPainter painter(&beneath);
        board.paintPictureInto(painter, area);
    }
    QCOMPARE(beneath.copy(area), shown.copy(area));
    QCOMPARE(beneath.pixel(area.left() - 1, area.top()), qRgb(0, 0, 0)); // nothing outside
    QCOMPARE(beneath.pixel(area.right() + 1, area.bottom()), qRgb(0, 0, 0));
}

// After its first paint the control keeps only the scaled copy of a picture read from a
// file; whatever needs the picture again gets the same pixels as a control that never had
// shown it: a new size, a new transparency, a drawing at twice the resolution (which leaves
// the copy on screen as it was), and the picture itself.
void TestBoardImage::aPictureFromAFileDrawsTheSameAfterTheFirstPaint_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("resized") << "resize";
    QTest::newRow("made transparent") << "transparent";
    QTest::newRow("drawn at twice the resolution") << "finer";
}

void TestBoardImage::aPictureFromAFileDrawsTheSameAfterTheFirstPaint()
{
    QFETCH(QString, change);
    QTemporaryDir dir;
    QImage original = coordinatePicture(60, 40);
    original.setPixel(0, 39, qRgb(255, 0, 0)); // the transparent colour, also at (10, 10)
    original.setPixel(10, 10, qRgb(255, 0, 0));
    const QString path = writePicture(dir, original, "bmp");
    const auto makeBoard = [&](TBoardImage& board) {
        board.setCenterOnForm(false);
        board.setAutoSize(false);
        board.setStretch(true);
        board.setGeometry(0, 0, 30, 20);
        board.setPictureSource(path);
    };
    const auto applyChange = [&](TBoardImage& board) {
        if (change == "resize")
            board.resize(45, 30);
        else if (change == "transparent")
            board.setTransparent(true);
    };
    const auto finer = [](const TBoardImage& board) {
        QImage image(board.size() * 2, QImage::Format_RGB32);
        image.setDevicePixelRatio(2);
        image.fill(Qt::black);
        QPainter painter(&image);
        board.paintPictureInto(painter, board.rect());
        return image;
    };
    TBoardImage shown;
    makeBoard(shown);
    const QImage first = shown.grab().toImage();
    TBoardImage fresh;
    makeBoard(fresh);

    applyChange(shown);
    applyChange(fresh);
    if (change == "finer") {
        QCOMPARE(finer(shown), finer(fresh));
        QCOMPARE(shown.grab().toImage(), first);
    } else {
        QCOMPARE(shown.grab().toImage(), fresh.grab().toImage());
    }
    QCOMPARE(shown.picture().convertToFormat(QImage::Format_RGB32), original);
}

void TestBoardImage::picturePropertyDecodesAResource()
{
    TBoardImage board;
    placeAsOnPage(board);
    QVERIFY(board.setProperty("Picture", QStringLiteral(":/board.jpg")));
    QCOMPARE(board.pictureSource(), QStringLiteral(":/board.jpg"));
    QCOMPARE(board.picture().size(), QSize(600, 598));
    QCOMPARE(board.aspect(), 598.0 / 600.0);

    board.setPictureSource(QString());
    QVERIFY(board.picture().isNull());
    QVERIFY(board.pictureSource().isEmpty());
}

void TestBoardImage::picturePropertyRefusesMissingOrDamagedFiles()
{
    TBoardImage board;
    placeAsOnPage(board);
    board.setPictureSource(QStringLiteral(":/board.jpg"));
    const QImage before = board.picture();

    try {
        board.setPictureSource(QStringLiteral(":/no-such-board.jpg"));
        QFAIL("a missing picture was accepted");
    } catch (const std::runtime_error& e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral(":/no-such-board.jpg")), e.what());
    }

    QFile original(QStringLiteral(":/board.jpg"));
    QVERIFY(original.open(QIODevice::ReadOnly));
    QTemporaryFile truncated;
    QVERIFY(truncated.open());
    truncated.write(original.readAll().left(40000));
    truncated.close();
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, board.setPictureSource(truncated.fileName()));

    QCOMPARE(board.picture(), before);
    QCOMPARE(board.pictureSource(), QStringLiteral(":/board.jpg"));
}

void TestBoardImage::picturesOfOtherKindsAreTaken_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<Picture::Kind>("kind");
    QTest::addColumn<bool>("exact"); // the pixels come back as written
    QTest::newRow("bitmap") << QByteArray("bmp") << Picture::Kind::Bitmap << true;
    QTest::newRow("PNG") << QByteArray("png") << Picture::Kind::Bitmap << true;
    QTest::newRow("icon") << QByteArray("ico") << Picture::Kind::Icon << true;
    QTest::newRow("drawing") << QByteArray("svg") << Picture::Kind::Metafile << false;
}

void TestBoardImage::picturesOfOtherKindsAreTaken()
{
    QFETCH(QByteArray, format);
    QFETCH(Picture::Kind, kind);
    QFETCH(bool, exact);
    QTemporaryDir dir;
    QString path;
    if (format == "svg") {
        if (!QImageReader::supportedImageFormats().contains("svg"))
            QSKIP("Qt's SVG module is not installed");
        path = writeBytes(dir, "picture.svg",
                          "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='20'>"
                          "<rect width='30' height='20' fill='#1e783c'/></svg>");
    } else {
        path = writePicture(dir, coordinatePicture(30, 20), format);
    }
    TBoardImage board;
    placeAsOnPage(board);
    board.setPictureSource(path);
    QCOMPARE(board.pictureSource(), path);
    QCOMPARE(board.picture().size(), QSize(30, 20));
    QCOMPARE(board.pictureKind(), kind);
    QCOMPARE(board.aspect(), 20.0 / 30.0);
    if (exact)
        QCOMPARE(board.picture().convertToFormat(QImage::Format_RGB32), coordinatePicture(30, 20));
}

void TestBoardImage::brokenOrOversizedPicturesAreRefusedWithOneMessage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    plainPicture(300, 200).save(&png, "PNG");
    QTest::newRow("bitmap claiming too many pixels")
        << bitmapHeader(5000, 5000) << "Cannot decode the picture: image of 5000x5000 pixels too large";
    QTest::newRow("PNG cut short") << png.data().left(png.data().size() / 2)
                                   << "Cannot decode the picture: Unable to read image data";
    QTest::newRow("not a picture") << QByteArray("just some text\n")
                                   << "Cannot decode the picture: Unsupported image format";
}

void TestBoardImage::brokenOrOversizedPicturesAreRefusedWithOneMessage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = writeBytes(dir, "broken", bytes);
    TBoardImage board;
    placeAsOnPage(board);
    board.setPictureSource(QStringLiteral(":/board.jpg"));
    try {
        board.setPictureSource(path);
        QFAIL("the picture was taken");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromUtf8(e.what()), message);
    }
    QCOMPARE(board.picture().size(), QSize(600, 598));
    QCOMPARE(board.pictureSource(), QStringLiteral(":/board.jpg"));
}

void TestBoardImage::transparentPicturesLetTheBackgroundShow_data()
{
    QTest::addColumn<Picture::Kind>("kind");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<bool>("opaque");
    QTest::addColumn<QRgb>("shownAtKeyColour"); // where the picture has its bottom-left pixel's colour
    const QRgb red = qRgb(255, 0, 0);
    QTest::newRow("bitmap") << Picture::Kind::Bitmap << false << true << red;
    QTest::newRow("transparent bitmap: its bottom-left colour is left out")
        << Picture::Kind::Bitmap << true << false << kButtonFace;
    QTest::newRow("icon: transparent by nature, its pixels as they are")
        << Picture::Kind::Icon << false << false << red;
    QTest::newRow("transparent photograph: drawn as it is") << Picture::Kind::Jpeg << true << false << red;
}

void TestBoardImage::transparentPicturesLetTheBackgroundShow()
{
    QFETCH(Picture::Kind, kind);
    QFETCH(bool, transparent);
    QFETCH(bool, opaque);
    QFETCH(QRgb, shownAtKeyColour);
    QImage picture = plainPicture(40, 30);
    picture.setPixel(0, 29, qRgb(255, 0, 0));
    picture.setPixel(10, 10, qRgb(255, 0, 0));
    QWidget parent;
    parent.setPalette(QPalette(Qt::white));
    parent.setAutoFillBackground(true);
    auto* board = new TBoardImage(&parent);
    board->setCenterOnForm(false);
    board->setTransparent(transparent);
    board->setPicture(picture, kind);
    QCOMPARE(board->size(), QSize(40, 30));
    QCOMPARE(board->opaque(), opaque);
    const QImage shown = parent.grab(board->geometry()).toImage();
    QCOMPARE(shown.pixel(10, 10), shownAtKeyColour);
    QCOMPARE(shown.pixel(20, 20), qRgb(30, 120, 60));
}

void TestBoardImage::anUncoveredControlIsClearedWithItsColour_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QRgb>("shown");
    QTest::newRow("beside a small picture") << QSize(300, 200) << QPoint(350, 300) << kButtonFace;
    QTest::newRow("on the small picture") << QSize(300, 200) << QPoint(10, 10) << qRgb(30, 120, 60);
    QTest::newRow("no picture") << QSize() << QPoint(10, 10) << kButtonFace;
}

// The parent's white never shows through; the rings take the same pixels from beneath.
void TestBoardImage::anUncoveredControlIsClearedWithItsColour()
{
    QFETCH(QSize, picture);
    QFETCH(QPoint, at);
    QFETCH(QRgb, shown);
    QWidget parent;
    parent.setPalette(QPalette(Qt::white));
    parent.setAutoFillBackground(true);
    parent.resize(600, 500);
    auto* board = new TBoardImage(&parent);
    placeAsOnPage(*board);
    board->setPicture(picture.isValid() ? plainPicture(picture.width(), picture.height()) : QImage());
    QCOMPARE(parent.grab(board->geometry()).toImage().pixel(at), shown);
    QImage beneath(board->size(), QImage::Format_RGB32);
    beneath.fill(Qt::black);
    {
        QPainter painter(&beneath);
        board->paintPictureInto(painter, QRect(at, QSize(1, 1)));
    }
    QCOMPARE(beneath.pixel(at), shown);
}

void TestBoardImage::autoSizeLeavesTheLengthAnAlignmentGives_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<QSize>("size");
    // A 300 x 200 picture in an 800 x 600 holder.
    QTest::newRow("not aligned: the picture's size") << int(Setup::alNone) << QSize(300, 200);
    QTest::newRow("top: the holder's width") << int(Setup::alTop) << QSize(800, 200);
    QTest::newRow("left: the holder's height") << int(Setup::alLeft) << QSize(300, 600);
    QTest::newRow("client: the holder's size") << int(Setup::alClient) << QSize(800, 600);
}

void TestBoardImage::autoSizeLeavesTheLengthAnAlignmentGives()
{
    QFETCH(int, align);
    QFETCH(QSize, size);
    QWidget holder;
    holder.resize(800, 600);
    auto* board = new TBoardImage(&holder);
    board->setCenterOnForm(false);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    setAlign(board, Setup::TAlign(align));
    board->setPicture(plainPicture(300, 200));
    QCOMPARE(board->size(), size);
}

void TestBoardImage::centredPositionTruncatesTowardZero_data()
{
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QSize>("own");
    QTest::addColumn<QPoint>("place");

    QTest::newRow("page main window") << QSize(1032, 776) << QSize(400, 399) << QPoint(316, 188);
    QTest::newRow("one pixel too small gives 0") << QSize(399, 398) << QSize(400, 399) << QPoint(0, 0);
    QTest::newRow("smaller still goes negative") << QSize(397, 300) << QSize(400, 399) << QPoint(-1, -49);
    QTest::newRow("exact fit") << QSize(400, 399) << QSize(400, 399) << QPoint(0, 0);
}

void TestBoardImage::centredPositionTruncatesTowardZero()
{
    QFETCH(QSize, outer);
    QFETCH(QSize, own);
    QFETCH(QPoint, place);
    QCOMPARE(centredPosition(outer, own), place);
}

void TestBoardImage::recordsLayoutPlaceOnceAndCentresInMainWindow()
{
    QMainWindow window;
    window.setMenuBar(new QMenuBar(&window));
    window.menuBar()->addMenu(QStringLiteral("&File"));
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    auto* board = new TBoardImage(client);
    board->setAutoSize(false);
    board->setGeometry(195, 53, 400, 399);
    board->setStretch(true);
    board->setPicture(plainPicture(600, 598));

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Make the outer size, frame and caption included, 1032 x 776.
    const QSize frame = window.frameGeometry().size() - window.size();
    window.resize(QSize(1032, 776) - frame);
    QTRY_COMPARE(window.frameGeometry().size(), QSize(1032, 776));

    QTRY_COMPARE(board->pos(), QPoint(316, 188));
    QVERIFY(board->designRecorded());
    QCOMPARE(board->designLeft(), 195);
    QCOMPARE(board->designTop(), 53);

    // Later moves and resizes re-centre, but the recorded place stays.
    window.resize(QSize(900, 700) - frame);
    QTRY_COMPARE(board->pos(), QPoint((900 - 400) / 2, (700 - 399) / 2));
    QCOMPARE(board->designLeft(), 195);
    QCOMPARE(board->designTop(), 53);

    board->setCenterOnForm(false);
    board->move(10, 20);
    board->repaint();
    QCOMPARE(board->pos(), QPoint(10, 20));
}

// Showing a window sends its pending resizes before its first paint: the picture must be
// in the middle by then, not jump there in a second frame.
void TestBoardImage::firstFrameAlreadyShowsThePictureCentred()
{
    QMainWindow window;
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    auto* board = new TBoardImage(client);
    board->setAutoSize(false);
    board->setGeometry(195, 53, 400, 399);
    window.resize(1000, 800);
    // Counts paints that find the picture anywhere but in the middle of the window.
    struct PaintSpy : QObject
    {
        QMainWindow* window;
        TBoardImage* board;
        int offCentre = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint
                && board->pos() != centredPosition(window->frameGeometry().size(), board->size()))
                ++offCentre;
            return false;
        }
    } spy;
    spy.window = &window;
    spy.board = board;
    window.installEventFilter(&spy);
    client->installEventFilter(&spy);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(spy.offCentre, 0);
    QCOMPARE(board->pos(), centredPosition(window.frameGeometry().size(), board->size()));
    QCOMPARE(board->designLeft(), 195);
    QCOMPARE(board->designTop(), 53);
}

void TestBoardImage::startTourWithoutFirstDoesNothing()
{
    TBoardImage board;
    auto* ring = new TBoardHighlight(&board);
    ring->setCreatePopup(false);
    QCOMPARE(sendWindowMessage(&board, WM_STARTTOUR), qintptr(0));
    QVERIFY(!ring->lit());

    // A First that has gone away counts as none.
    board.setFirst(ring);
    delete ring;
    QVERIFY(!board.first());
    QCOMPARE(sendWindowMessage(&board, WM_STARTTOUR), qintptr(0));
}

void TestBoardImage::startTourOpensAndHoldsFirstsPopup()
{
    HighlightFixture f;
    f.board->setFirst(f.base);
    bool litAtClick = false;
    f.base->setOnClick([&](QObject*) { litAtClick = f.base->lit(); });

    QCOMPARE(sendWindowMessage(f.board, WM_STARTTOUR), qintptr(0));
    QVERIFY(litAtClick); // the enter came before the click
    // The leave, with the pointer away from the popup, keeps the held popup open.
    QVERIFY(f.base->lit());
    QVERIFY(f.base->popupHeld());
    const QList<QWidget*> popups = HighlightFixture::windowsTitled(QStringLiteral("Base Address"));
    QCOMPARE(popups.size(), 1);
    QVERIFY(popups.front()->isVisible());
    for (const TBoardHighlight* other : f.irqRings())
        QVERIFY(!other->lit());
}

QTEST_MAIN(TestBoardImage)
#include "tst_boardimage.moc"
