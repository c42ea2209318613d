#pragma once
// The photograph of the card on the board page, carrying the highlight rings as children.
// It keeps itself centred in the window that holds it, remembers where the layout put it
// (the popups are placed from that), and on WM_STARTTOUR opens and holds its First ring.

#include "toolkit/Picture.h"

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

class TBoardHighlight;
class TMainMenu;
class TWindowMessage;

class TBoardImage : public QWidget
{
    Q_OBJECT
    Q_CLASSINFO("ToolkitProperties", "Tag Left Top Width Height Align Anchors Constraints Enabled ParentShowHint "
                                     "PopupMenu ShowHint Visible OnClick OnDblClick OnMouseDown OnMouseMove OnMouseUp")
    Q_MOC_INCLUDE("SetupCtrls/BoardHighlight.h")
    Q_MOC_INCLUDE("toolkit/Menu.h")
    // A resource or file name of a picture (JPEG, a bitmap such as BMP or PNG, an icon, an SVG
    // drawing where Qt's SVG module is installed); setting it decodes the file and throws
    // std::runtime_error when it cannot be read or decoded.
    Q_PROPERTY(QString Picture READ pictureSource WRITE setPictureSource)
    Q_PROPERTY(bool Stretch READ stretch WRITE setStretch)
    Q_PROPERTY(bool Center READ center WRITE setCenter)
    Q_PROPERTY(bool Transparent READ transparent WRITE setTransparent)
    Q_PROPERTY(bool AutoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(bool Scale READ scale WRITE setScale)
    Q_PROPERTY(bool CenterOnForm READ centerOnForm WRITE setCenterOnForm)
    Q_PROPERTY(TBoardHighlight* First READ first WRITE setFirst)
    Q_PROPERTY(TMainMenu* Menu READ menu WRITE setMenu)

public:
    Q_INVOKABLE explicit TBoardImage(QWidget* parent = nullptr);

    QString pictureSource() const { return m_pictureSource; }
    void setPictureSource(const QString& name);
    // The picture at its own size. Once the control shows a scaled copy, a picture read from a
    // file is decoded again from the file's bytes for each call.
    QImage picture() const;
    Picture::Kind pictureKind() const { return m_kind; }
    // Takes a copy of the image as the picture, a bitmap (an empty image clears it).
    void setPicture(const QImage& image, Picture::Kind kind = Picture::Kind::Bitmap);

    bool stretch() const { return m_stretch; }
    void setStretch(bool value);
    bool center() const { return m_center; }
    void setCenter(bool value);
    bool transparent() const { return m_transparent; }
    void setTransparent(bool value);
    bool scale() const { return m_scale; }
    void setScale(bool value);
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool value);
    bool centerOnForm() const { return m_centerOnForm; }
    void setCenterOnForm(bool value) { m_centerOnForm = value; }
    TBoardHighlight* first() const;
    void setFirst(TBoardHighlight* value);
    TMainMenu* menu() const;
    void setMenu(TMainMenu* value);

    // The rectangle the picture is drawn into, in the control's coordinates.
    QRect PictureBounds() const;
    // The picture's height over its width; 1.0 until a picture has given one.
    double aspect() const { return m_aspect; }
    // Whether the control paints every pixel itself (Qt::WA_OpaquePaintEvent). A control that
    // does not is cleared with its own colour, button face, before the picture is drawn.
    bool opaque() const { return testAttribute(Qt::WA_OpaquePaintEvent); }
    // Icons and drawings are transparent by nature, a bitmap when Transparent is set (its
    // bottom-left pixel's colour is then left out) or when it has an alpha channel.
    bool pictureTransparent() const;

    // The layout position, recorded at the first paint before any centring.
    bool designRecorded() const { return m_designRecorded; }
    int designLeft() const { return m_designLeft; }
    int designTop() const { return m_designTop; }

    // The size AutoSize gives the control: the picture's. Always true. An empty picture
    // leaves the size alone.
    bool CanAutoSize(int& newWidth, int& newHeight) const;

    // Paints the picture as the control shows it, limited to `area` (both in the control's
    // coordinates), onto a painter whose origin is the control's top-left corner. The rings
    // take the pixels beneath them from here.
    void paintPictureInto(QPainter& painter, const QRect& area) const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RefreshPicture();
    void applyAutoSize();
    void recordDesignPlace();
    void centreInHolder();
    // Whether a drawing at a resolution other than the scaled copy's replaces the copy (the
    // control's own paint) or scales one of its own (other drawings of the picture).
    enum class ScaledCopy { Replace, Keep };
    void drawPicture(QPainter& painter, ScaledCopy use) const;
    QImage drawnFullSize() const;
    void startTour(TWindowMessage& message);

    mutable QImage m_picture; // let go once a scaled copy shows, when m_encoded can give it again
    QByteArray m_encoded;     // the bytes of the picture's file
    QSize m_pictureSize{0, 0};
    bool m_pictureAlpha = false;
    Picture::Kind m_kind = Picture::Kind::Bitmap;
    // The picture as drawn (a transparent bitmap without its transparent colour), made at the
    // first paint; let go with m_picture.
    mutable QImage m_drawn;
    QString m_pictureSource;
    mutable QImage m_scaledCache; // the picture in the device pixels of PictureBounds, made on demand
    bool m_stretch = false;
    bool m_center = false;
    bool m_transparent = false;
    bool m_autoSize = false;
    bool m_scale = false;
    bool m_centerOnForm = false;
    QPointer<TBoardHighlight> m_first;
    QPointer<TMainMenu> m_menu;
    double m_aspect = 1.0;
    bool m_designRecorded = false;
    int m_designLeft = 0;
    int m_designTop = 0;
};
