#include "JumperSheet.h"

#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/Jumpers.h"
#include "SetupCtrls/RadioPanel.h"
#include "SetupCtrls/SetupSupporter.h"
#include "toolkit/Colour.h"
#include "toolkit/Component.h"
#include "toolkit/StandardControls.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <stdexcept>

using namespace SetupCtrls;

namespace {

constexpr int kRuleY = 34; // the line under the title
constexpr int kPhotoTop = 44;
constexpr int kColumnGap = 20; // between the photograph and the settings in words
constexpr int kFieldGap = 12;  // between the fields' frames
constexpr int kPadding = 6;    // inside a field's frame
constexpr int kFooterHeight = 32;

// Labels that caption the typed and chosen side of a field (the feedback under the edit, the
// heading over the check boxes). The sheet states that side in words instead.
const QStringList kInputCaptions = {QStringLiteral("BaseLabelFeedback"), QStringLiteral("InvertLabel")};

const QColor kInk = Qt::black;
const QColor kFrame = QColor(0x40, 0x40, 0x40);

QString wordsFor(const TRadioPanel* panel, const SettingsInWords& words)
{
    const QString name = panel ? panel->objectName() : QString();
    if (name == u"BasePanel")
        return words.baseAddress;
    if (name == u"IRQPanel")
        return words.irq;
    if (name == u"RangePanel")
        return words.range;
    if (name == u"InvertPanel")
        return words.inversion;
    if (name == u"X12Panel")
        return words.x12;
    return QString();
}

QString numbered(int number, const QString& title) { return QStringLiteral("%1  %2").arg(number).arg(title); }

// A numbered disc that ties a ring on the photograph to its field's drawing.
void paintTag(QPainter& painter, QPointF centre, int number, const QFont& font)
{
    const QRectF disc(centre.x() - 7.5, centre.y() - 7.5, 15, 15);
    painter.setPen(QPen(kInk, 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(disc);
    painter.setFont(font);
    painter.drawText(disc, Qt::AlignCenter, QString::number(number));
}

} // namespace

JumperSheet::JumperSheet(const QObject& page, const CardSettings& settings, const QDate& date) : m_date(date)
{
    m_board = page.findChild<TBoardImage*>();
    const auto* supporter = page.findChild<TSetupSupporter*>();
    if (!m_board || !supporter)
        throw std::runtime_error("the page has no board picture or no supporter to make a jumper sheet from");
    m_pageFont = m_board->font();
    m_title = QStringLiteral("%1 %2 jumper settings").arg(supporter->companyName(), supporter->cardName()).trimmed();
    collectFields(*m_board, describeSettings(settings));
    placeFields();
}

QFont JumperSheet::font(int pixelSize, bool bold) const
{
    QFont f = m_pageFont;
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// One field per group of linked settings rings, in the order of the rings on the picture.
void JumperSheet::collectFields(const TBoardImage& board, const SettingsInWords& words)
{
    for (QObject* child : board.children()) {
        auto* ring = qobject_cast<TBoardHighlight*>(child);
        if (!isExactly<TBoardHighlight>(ring) || ring->highlightType() != htSettings)
            continue;
        const auto known = std::find_if(m_fields.begin(), m_fields.end(), [&](const Field& f) {
            return f.title == ring->popupCaption() && f.panel == ring->radioPanel();
        });
        if (known != m_fields.end()) {
            m_rings.push_back({ring, known->number});
            continue;
        }
        Field field;
        field.number = int(m_fields.size()) + 1;
        field.title = ring->popupCaption();
        field.panel = ring->radioPanel();
        field.words = wordsFor(field.panel, words);
        if (field.panel) {
            for (QObject* item : field.panel->children()) {
                if (auto* jumper = qobject_cast<TJumperBase*>(item)) {
                    field.jumpers.push_back(jumper);
                    field.drawing |= jumper->geometry();
                } else if (auto* label = qobject_cast<TLabel*>(item);
                           label && !label->text().isEmpty() && !kInputCaptions.contains(label->objectName())) {
                    field.labels.push_back(label);
                    field.drawing |= label->geometry();
                }
            }
        }
        m_rings.push_back({ring, field.number});
        m_fields.push_back(std::move(field));
    }
}

// The fields stand in a row under the photograph, wrapping to a new row when one is full;
// each frame holds its number and title above the drawing.
void JumperSheet::placeFields()
{
    const QFont titleFont = font(12, true);
    const QFontMetrics metrics(titleFont);
    for (Field& field : m_fields) {
        const int width = std::max(field.drawing.width(), 60) + 2 * kPadding;
        field.headerHeight = metrics
                                 .boundingRect(QRect(0, 0, width - 2 * kPadding, 1000), Qt::TextWordWrap,
                                               numbered(field.number, field.title))
                                 .height()
                             + 4;
        field.box.setSize({width, field.headerHeight + field.drawing.height() + 2 * kPadding + kPadding});
    }
    int x = 0, y = kPhotoTop + m_board->height() + 24;
    std::size_t rowStart = 0;
    const auto finishRow = [&](std::size_t end) {
        // Every frame of a row takes the tallest header, so the drawings line up.
        int header = 0, height = 0;
        for (std::size_t i = rowStart; i < end; ++i)
            header = std::max(header, m_fields[i].headerHeight);
        for (std::size_t i = rowStart; i < end; ++i) {
            Field& f = m_fields[i];
            f.box.setHeight(f.box.height() + header - f.headerHeight);
            f.headerHeight = header;
            height = std::max(height, f.box.height());
        }
        rowStart = end;
        return height;
    };
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        Field& field = m_fields[i];
        if (x > 0 && x + field.box.width() > kWidth) {
            y += finishRow(i) + kFieldGap;
            x = 0;
        }
        field.box.moveTopLeft({x, y});
        x += field.box.width() + kFieldGap;
    }
    finishRow(m_fields.size());
    for (Field& field : m_fields) {
        const QPoint drawingTopLeft(field.box.left() + (field.box.width() - field.drawing.width()) / 2,
                                    field.box.top() + field.headerHeight + 2 * kPadding);
        field.offset = drawingTopLeft - field.drawing.topLeft();
    }
}

QHash<QString, QRect> JumperSheet::jumperPlaces() const
{
    QHash<QString, QRect> places;
    for (const Field& field : m_fields)
        for (const TJumperBase* jumper : field.jumpers)
            places.insert(jumper->objectName(), jumper->geometry().translated(field.offset));
    return places;
}

void JumperSheet::paint(QPainter& painter, int pixelRatio) const
{
    painter.save();
    painter.fillRect(QRect(0, 0, kWidth, kHeight), Qt::white);
    paintHeader(painter);
    paintPhotograph(painter, pixelRatio);
    paintSummary(painter);
    for (const Field& field : m_fields)
        paintField(painter, field, pixelRatio);
    paintFooter(painter);
    painter.restore();
}

void JumperSheet::paintHeader(QPainter& painter) const
{
    painter.setPen(kInk);
    painter.setFont(font(20, true));
    painter.drawText(QRect(0, 0, kWidth, 28), Qt::AlignLeft | Qt::AlignBottom, m_title);
    painter.setFont(font(12));
    painter.drawText(QRect(0, 0, kWidth, 28), Qt::AlignRight | Qt::AlignBottom, m_date.toString(Qt::ISODate));
    painter.setPen(QPen(kInk, 1));
    painter.drawLine(0, kRuleY, kWidth, kRuleY);
}

// The photograph as the page shows it, with each settings ring lit over it, composed in the
// device's pixels so the rings blend with the photograph at that resolution.
void JumperSheet::paintPhotograph(QPainter& painter, int pixelRatio) const
{
    QImage photo(m_board->size() * pixelRatio, QImage::Format_RGB32);
    photo.setDevicePixelRatio(pixelRatio);
    {
        QPainter onPhoto(&photo);
        m_board->paintPictureInto(onPhoto, m_board->rect());
        for (const Ring& ring : m_rings) {
            const QRect place = ring.ring->geometry();
            QImage beneath = photo.copy(QRect(place.topLeft() * pixelRatio, place.size() * pixelRatio));
            beneath.setDevicePixelRatio(pixelRatio);
            onPhoto.drawImage(place.topLeft(), ring.ring->litRingOver(beneath));
        }
    }
    const QPoint origin(0, kPhotoTop);
    painter.drawImage(QRect(origin, m_board->size()), photo);
    painter.setPen(QPen(kFrame, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(origin, m_board->size()).adjusted(0, 0, -1, -1));
    // Each ring's number beside it, on the side with room.
    const QFont tagFont = font(10, true);
    for (const Ring& ring : m_rings) {
        const QRect place = ring.ring->geometry().translated(origin);
        const bool left = place.left() - 17 >= 0;
        const QPointF centre(left ? place.left() - 9 : place.right() + 10, place.center().y());
        paintTag(painter, centre, ring.number, tagFont);
    }
}

void JumperSheet::paintSummary(QPainter& painter) const
{
    const int left = m_board->width() + kColumnGap;
    const int width = kWidth - left;
    int y = kPhotoTop;
    painter.setPen(kInk);
    painter.setFont(font(14, true));
    painter.drawText(QRect(left, y, width, 20), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Settings"));
    y += 28;
    for (const Field& field : m_fields) {
        const QFont titleFont = font(12, true), wordsFont = font(12);
        const QString title = numbered(field.number, field.title);
        const QRect titleRect = QFontMetrics(titleFont).boundingRect(QRect(left, y, width, 1000), Qt::TextWordWrap,
                                                                     title);
        painter.setFont(titleFont);
        painter.drawText(titleRect, Qt::TextWordWrap, title);
        y = titleRect.bottom() + 3;
        const QRect wordsRect = QFontMetrics(wordsFont).boundingRect(QRect(left + 16, y, width - 16, 1000),
                                                                     Qt::TextWordWrap, field.words);
        painter.setFont(wordsFont);
        painter.drawText(wordsRect, Qt::TextWordWrap, field.words);
        y = wordsRect.bottom() + 12;
    }
}

// The field's frame, its title, and its jumpers and labels on the panel's colour, as its
// popup shows them.
void JumperSheet::paintField(QPainter& painter, const Field& field, int pixelRatio) const
{
    painter.setPen(QPen(kFrame, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(field.box.adjusted(0, 0, -1, -1));
    painter.setPen(kInk);
    painter.setFont(font(12, true));
    painter.drawText(field.box.adjusted(kPadding, kPadding, -kPadding, 0), Qt::TextWordWrap,
                     numbered(field.number, field.title));
    if (!field.panel)
        return;
    const QRect drawing = field.drawing.translated(field.offset);
    painter.fillRect(drawing.adjusted(-kPadding / 2, -kPadding / 2, kPadding / 2, kPadding / 2),
                     QColor::fromRgb(toQRgb(field.panel->color())));
    for (const TLabel* label : field.labels) {
        painter.setFont(label->font());
        painter.setPen(label->palette().color(QPalette::WindowText));
        painter.drawText(label->geometry().translated(field.offset), int(label->alignment()), label->text());
    }
    for (const TJumperBase* jumper : field.jumpers) {
        const QImage picture = jumper->picture(pixelRatio);
        painter.drawImage(QRectF(jumper->geometry().translated(field.offset)), picture, QRectF(picture.rect()));
    }
}

void JumperSheet::paintFooter(QPainter& painter) const
{
    painter.setPen(kInk);
    painter.setFont(font(11));
    painter.drawText(QRect(0, kHeight - kFooterHeight, kWidth, kFooterHeight),
                     Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap,
                     QStringLiteral("The numbers on the photograph mark the jumper fields drawn below. A dark cap "
                                    "joins the pins it covers; an open jumper shows its pins bare."));
}
