#include "SheetOutput.h"

#include "JumperSheet.h"
#include "toolkit/SaveFile.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>

#include <algorithm>

namespace {

// Around the sheet in a PNG picture or an SVG drawing: half an inch, in sheet units.
constexpr int kMargin = 48;
// Device pixels to a sheet unit for the pictures: a file or a printer shows the jumpers as a
// screen at twice the usual pixel density does.
constexpr int kPictureRatio = 2;

const QSize kFramedSize(JumperSheet::kWidth + 2 * kMargin, JumperSheet::kHeight + 2 * kMargin);

QPageSize localPageSize()
{
    return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
}

// The sheet scaled to fit an area of the painter's device, centred across it, from its top.
void paintFitted(const JumperSheet& sheet, QPainter& painter, const QSizeF& area)
{
    const qreal scale = std::min(area.width() / JumperSheet::kWidth, area.height() / JumperSheet::kHeight);
    painter.translate((area.width() - JumperSheet::kWidth * scale) / 2, 0);
    painter.scale(scale, scale);
    sheet.paint(painter, kPictureRatio);
}

bool writePdf(const JumperSheet& sheet, QIODevice& device)
{
    QPdfWriter writer(&device);
    writer.setTitle(sheet.title());
    writer.setCreator(QStringLiteral("VT-4400 Settings"));
    writer.setPageSize(localPageSize());
    writer.setPageMargins(QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    paintFitted(sheet, painter, writer.pageLayout().paintRectPixels(writer.resolution()).size());
    return painter.end();
}

bool writePng(const JumperSheet& sheet, QIODevice& device)
{
    QImage image(kFramedSize * kPictureRatio, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int dotsPerMetre = qRound(96 * kPictureRatio / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    {
        QPainter painter(&image);
        painter.scale(kPictureRatio, kPictureRatio);
        painter.translate(kMargin, kMargin);
        sheet.paint(painter, kPictureRatio);
    }
    return image.save(&device, "PNG");
}

bool writeSvg(const JumperSheet& sheet, QIODevice& device)
{
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setSize(kFramedSize);
    svg.setViewBox(QRect(QPoint(), kFramedSize));
    svg.setResolution(96);
    svg.setTitle(sheet.title());
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    painter.fillRect(QRect(QPoint(), kFramedSize), Qt::white);
    painter.translate(kMargin, kMargin);
    sheet.paint(painter, kPictureRatio);
    return painter.end();
}

} // namespace

std::optional<SheetFormat> sheetFormatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"pdf")
        return SheetFormat::Pdf;
    if (suffix == u"png")
        return SheetFormat::Png;
    if (suffix == u"svg")
        return SheetFormat::Svg;
    return std::nullopt;
}

QString exportJumperSheet(const JumperSheet& sheet, const QString& path)
{
    const auto refused = [&path](const QString& fault) {
        return QStringLiteral("Cannot write the jumper sheet \"%1\": %2.").arg(QDir::toNativeSeparators(path), fault);
    };
    const std::optional<SheetFormat> format = sheetFormatOf(path);
    if (!format)
        return refused(QStringLiteral("its name does not end in .pdf, .png or .svg"));
    const QString error = saveFile(path, [&](QIODevice& device) {
        switch (*format) {
        case SheetFormat::Pdf: return writePdf(sheet, device);
        case SheetFormat::Png: return writePng(sheet, device);
        case SheetFormat::Svg: return writeSvg(sheet, device);
        }
        return false;
    });
    if (error.isEmpty())
        return error;
    return refused(error + QStringLiteral(". A file of that name is left as it was"));
}

QString printJumperSheet(const JumperSheet& sheet, QPrinter& printer)
{
    printer.setDocName(sheet.title());
    printer.setFullPage(false);
    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("The jumper sheet could not be printed: the printer did not start.");
    paintFitted(sheet, painter, printer.pageLayout().paintRectPixels(printer.resolution()).size());
    if (!painter.end())
        return QStringLiteral("The jumper sheet could not be printed: the printer did not finish the page.");
    return QString();
}
