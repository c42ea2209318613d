#include "Picture.h"

#include "Jpeg.h"

#include <QBuffer>
#include <QImageReader>

#include <stdexcept>

namespace Picture {
namespace {

bool isJpeg(const QByteArray& data) { return data.startsWith("\xFF\xD8"); }

Kind kindOf(const QByteArray& format)
{
    if (format == "ico" || format == "cur")
        return Kind::Icon;
    if (format == "svg" || format == "svgz")
        return Kind::Metafile;
    return Kind::Bitmap;
}

[[noreturn]] void refuse(const QString& fault)
{
    throw std::runtime_error(QStringLiteral("Cannot decode the picture: %1").arg(fault).toStdString());
}

} // namespace

Graphic decode(const QByteArray& data)
{
    // JPEG goes to libjpeg, whose damage checks are stricter than Qt's reader.
    if (isJpeg(data))
        return {Jpeg::decode(data), Kind::Jpeg};
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead())
        refuse(reader.errorString());
    const Kind kind = kindOf(reader.format());
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        refuse(QStringLiteral("its size cannot be read"));
    if (std::uint64_t(size.width()) * std::uint64_t(size.height()) > Jpeg::kMaxPixels)
        refuse(QStringLiteral("image of %1x%2 pixels too large").arg(size.width()).arg(size.height()));
    QImage image;
    if (!reader.read(&image) || image.isNull())
        refuse(reader.errorString());
    const bool alpha = image.hasAlphaChannel();
    return {image.convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32), kind};
}

} // namespace Picture
