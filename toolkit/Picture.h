#pragma once
// A picture file decoded into an image: JPEG through libjpeg, bitmaps (BMP, PNG, GIF, ...),
// icons and, where Qt's SVG module is installed, vector drawings through Qt's image readers.
// Every kind gets the same checks: the size is read from the header and refused beyond
// Jpeg::kMaxPixels before any pixel memory is reserved, and a broken file is refused with
// one message.

#include <QByteArray>
#include <QImage>

namespace Picture {

enum class Kind { Bitmap, Icon, Metafile, Jpeg };

struct Graphic
{
    QImage image;
    Kind kind = Kind::Bitmap;
};

// Throws std::runtime_error naming the fault.
Graphic decode(const QByteArray& data);

} // namespace Picture
