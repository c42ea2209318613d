#include "BoardImage.h"

#include "BoardHighlight.h"
#include "DevicePixels.h"
#include "toolkit/Anchors.h"
#include "toolkit/Colour.h"
#include "toolkit/Menu.h"
#include "toolkit/Placement.h"
#include "toolkit/WindowMessage.h"

#include <QFile>
#include <QMainWindow>
#include <QPainter>

#include <stdexcept>

using namespace Setup;

namespace {

// The outer size of what holds the control: a window's includes its frame and caption, and
// a main window's client area counts as the main window itself (frame, caption, menu bar).
QSize holderOuterSize(const QWidget* holder)
{
    if (holder->isWindow())
        return holder->frameGeometry().size();
    const auto* main = qobject_cast<const QMainWindow*>(holder->parentWidget());
    if (main && main->centralWidget() == holder)
        return main->frameGeometry().size();
    return holder->size();
}

// A bitmap handed the transparency switch leaves out every pixel of its bottom-left pixel's
// colour; a photograph, an icon and a drawing are drawn as they are.
QImage drawnPicture(const QImage& picture, Picture::Kind kind, bool transparent)
{
    if (!transparent || kind != Picture::Kind::Bitmap || picture.isNull())
        return picture;
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = keyed.pixel(0, keyed.height() - 1);
    for (int y = 0; y < keyed.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if (row[x] == key)
                row[x] = qRgba(0, 0, 0, 0);
    }
    return keyed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

TBoardImage::TBoardImage(QWidget* parent) : QWidget(parent)
{
    resize(105, 105);
    m_aspect = 1.0;
    m_autoSize = true;
    m_scale = true;
    m_centerOnForm = true;
    if (parent)
        parent->installEventFilter(this);
}

TBoardHighlight* TBoardImage::first() const { return m_first; }

void TBoardImage::setFirst(TBoardHighlight* value) { m_first = value; }

TMainMenu* TBoardImage::menu() const { return m_menu; }

void TBoardImage::setMenu(TMainMenu* value) { m_menu = value; }

void TBoardImage::setPictureSource(const QString& name)
{
    if (name.isEmpty()) {
        setPicture(QImage());
        m_pictureSource.clear();
        return;
    }
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Cannot read the picture %1: %2").arg(name, file.errorString()).toStdString());
    // Decoded before anything changes, so a refused file leaves the old picture in place.
    const QByteArray bytes = file.readAll();
    const Picture::Graphic graphic = Picture::decode(bytes);
    setPicture(graphic.image, graphic.kind);
    m_encoded = bytes;
    m_pictureSource = name;
}

void TBoardImage::setPicture(const QImage& image, Picture::Kind kind)
{
    m_picture = image;
    m_encoded.clear();
    m_pictureSize = image.size();
    m_pictureAlpha = image.hasAlphaChannel();
    m_kind = kind;
    RefreshPicture();
}

QImage TBoardImage::picture() const
{
    if (m_picture.isNull() && !m_encoded.isEmpty())
        return Picture::decode(m_encoded).image;
    return m_picture;
}

bool TBoardImage::pictureTransparent() const
{
    if (m_pictureSize.isEmpty())
        return false;
    if (m_kind == Picture::Kind::Icon || m_kind == Picture::Kind::Metafile)
        return true;
    return m_transparent || m_pictureAlpha;
}

void TBoardImage::setStretch(bool value)
{
    if (m_stretch == value)
        return;
    m_stretch = value;
    RefreshPicture();
}

void TBoardImage::setCenter(bool value)
{
    if (m_center == value)
        return;
    m_center = value;
    RefreshPicture();
}

void TBoardImage::setTransparent(bool value)
{
    if (m_transparent == value)
        return;
    m_transparent = value;
    RefreshPicture();
}

void TBoardImage::setScale(bool value)
{
    if (m_scale == value)
        return;
    m_scale = value;
    RefreshPicture();
}

void TBoardImage::setAutoSize(bool value)
{
    if (m_autoSize == value)
        return;
    m_autoSize = value;
    if (m_autoSize)
        applyAutoSize();
}

QRect TBoardImage::PictureBounds() const
{
    const int pw = m_pictureSize.width(), ph = m_pictureSize.height();
    if (m_stretch)
        return rect();
    if (m_center)
        return QRect((width() - pw) / 2, (height() - ph) / 2, pw, ph);
    return QRect(0, 0, pw, ph);
}

void TBoardImage::RefreshPicture()
{
    const int pw = m_pictureSize.width(), ph = m_pictureSize.height();
    const bool sized = pw > 0 && ph > 0;
    if (sized)
        m_aspect = double(static_cast<long double>(ph) / pw);
    if (m_autoSize && sized)
        resize(pw, ph); // bounded by the size constraints
    m_drawn = QImage(); // made again when next painted
    m_scaledCache = QImage();
    // A transparent picture is never taken as covering the control.
    const bool covers = sized && !pictureTransparent() && (m_stretch || (pw >= width() && ph >= height()));
    setAttribute(Qt::WA_OpaquePaintEvent, covers);
    update();
}

bool TBoardImage::CanAutoSize(int& newWidth, int& newHeight) const
{
    // Without a picture there is no size to take; collapsing to nothing would hide the control.
    if (m_pictureSize.isEmpty())
        return true;
    // An aligned control takes the length its alignment gives it along that side.
    const TAlign align = alignOf(this);
    if (align == alNone || align == alLeft || align == alRight)
        newWidth = m_pictureSize.width();
    if (align == alNone || align == alTop || align == alBottom)
        newHeight = m_pictureSize.height();
    return true;
}

void TBoardImage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_autoSize)
        applyAutoSize();
}

// Holds the control at the size CanAutoSize asks for, within the size constraints.
void TBoardImage::applyAutoSize()
{
    int w = width(), h = height();
    CanAutoSize(w, h);
    const QSize wanted = QSize(w, h).boundedTo(maximumSize()).expandedTo(minimumSize());
    if (wanted != size())
        resize(wanted);
}

void TBoardImage::centreInHolder()
{
    const QWidget* holder = parentWidget();
    if (!holder)
        return;
    const QPoint place = centredPosition(holderOuterSize(holder), size());
    if (place == pos())
        return;
    move(place);
    // A move made while the window is being painted does not reach the screen by itself:
    // ask for the paint at the new place once this one is over.
    QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
}

// The picture as drawn, at its own size: kept while it is what shows, made again (from the
// file's bytes once the decoded picture has been let go) when it is needed.
QImage TBoardImage::drawnFullSize() const
{
    if (!m_drawn.isNull())
        return m_drawn;
    return drawnPicture(picture(), m_kind, m_transparent);
}

// A picture that may leave pixels of the control uncovered has the control cleared with its
// colour first. The photograph is scaled once, straight to the device pixels its rectangle
// covers: at a device pixel ratio of 2 a 400 x 399 picture takes 800 x 798 pixels of the
// photograph's detail instead of a 400 x 399 copy scaled up again, and at 1.25 the 500 or so
// pixels it covers, copied onto them one to one. Once the scaled copy is made, the full-size
// pixels of a picture read from a file are let go: the file's bytes, kept, give them again,
// and the photograph is several times the size it shows at.
//
// The scaled copy is the one the control shows, which the rings share. A drawing at another
// resolution (a sheet printed finer) scales a copy of its own and leaves it in place.
void TBoardImage::drawPicture(QPainter& painter, ScaledCopy use) const
{
    if (!opaque())
        painter.fillRect(rect(), QColor(toQRgb(clBtnFace)));
    const QRect bounds = PictureBounds();
    if (m_pictureSize.isEmpty() || bounds.isEmpty())
        return;
    const QRect device = deviceRect(painter, QRectF(bounds));
    if (device.isEmpty())
        return;
    if (device.size() == m_pictureSize) {
        m_drawn = drawnFullSize();
        drawDevicePixels(painter, device.topLeft(), m_drawn, QRectF(bounds));
        return;
    }
    const auto scaled = [&] {
        return drawnFullSize().scaled(device.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    if (m_scaledCache.size() == device.size()) {
        drawDevicePixels(painter, device.topLeft(), m_scaledCache, QRectF(bounds));
    } else if (use == ScaledCopy::Keep && !m_scaledCache.isNull()) {
        drawDevicePixels(painter, device.topLeft(), scaled(), QRectF(bounds));
    } else {
        m_scaledCache = scaled();
        if (!m_encoded.isEmpty()) {
            m_picture = QImage();
            m_drawn = QImage();
        }
        drawDevicePixels(painter, device.topLeft(), m_scaledCache, QRectF(bounds));
    }
}

void TBoardImage::paintPictureInto(QPainter& painter, const QRect& area) const
{
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    drawPicture(painter, ScaledCopy::Keep);
    painter.restore();
}

// The place the layout gave, kept before the control is first moved to the centre.
void TBoardImage::recordDesignPlace()
{
    if (m_designRecorded)
        return;
    m_designLeft = x();
    m_designTop = y();
    m_designRecorded = true;
}

void TBoardImage::paintEvent(QPaintEvent*)
{
    recordDesignPlace();
    if (m_centerOnForm)
        centreInHolder();
    QPainter painter(this);
    drawPicture(painter, ScaledCopy::Replace);
}

bool TBoardImage::event(QEvent* event)
{
    // Follows the holder's size as it changes, so the first frame of a newly shown or
    // resized window already has the picture in the middle; the paint-time centring then
    // finds nothing to do.
    if (event->type() == QEvent::ParentAboutToChange && parentWidget())
        parentWidget()->removeEventFilter(this);
    if (event->type() == QEvent::ParentChange && parentWidget())
        parentWidget()->installEventFilter(this);
    if (event->type() == TWindowMessage::typeOf(WM_STARTTOUR)) {
        if (auto* message = dynamic_cast<TWindowMessage*>(event)) {
            startTour(*message);
            return true;
        }
    }
    return QWidget::event(event);
}

bool TBoardImage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && m_centerOnForm) {
        recordDesignPlace();
        centreInHolder();
    }
    return QWidget::eventFilter(watched, event);
}

// Opens the First ring's popup and holds it, as a pointer entering, clicking and leaving
// the ring would. The message's word parameter goes with the mouse notices (the Start button
// sends 0, the ring's own); the message's result stays 0.
void TBoardImage::startTour(TWindowMessage& message)
{
    const auto notice = message.WParam == TBoardHighlight::mnRelayed ? TBoardHighlight::mnRelayed
                                                                     : TBoardHighlight::mnOwn;
    if (m_first)
        m_first->CMMouseEnter(notice);
    if (m_first)
        m_first->Click();
    if (m_first)
        m_first->CMMouseLeave(notice);
}
