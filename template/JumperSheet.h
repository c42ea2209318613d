#pragma once
// The jumper sheet: one printable page that records a card's configuration for whoever sets
// the card up. It shows the card's name, the date, the five settings in words, the photograph
// with the ring of every jumper field, and each field's jumpers with their labels, drawn as the
// field's popup draws them and standing as the page shows them.

#include "CardSettings.h"

#include <QDate>
#include <QFont>
#include <QHash>
#include <QRect>
#include <QString>

#include <vector>

class QObject;
class QPainter;
class TBoardHighlight;
class TJumperBase;
class TBoardImage;
class TLabel;
class TRadioPanel;

class JumperSheet
{
public:
    // Sheet units are the page layout's pixels, 96 to the inch. At that scale the sheet fills
    // an A4 or a US Letter page within half-inch margins.
    static constexpr int kWidth = 698;
    static constexpr int kHeight = 960;

    // Takes what the sheet shows from the page built on `page`, whose controls stand as
    // `settings` says; throws std::runtime_error when the page lacks a part.
    JumperSheet(const QObject& page, const CardSettings& settings, const QDate& date);

    // "<maker> <card> jumper settings"
    const QString& title() const { return m_title; }

    // Paints the sheet in sheet units from the painter's origin. Pictures (the jumpers and
    // the photograph) are drawn with pixelRatio device pixels to a unit.
    void paint(QPainter& painter, int pixelRatio) const;

    // Where each jumper is drawn, by its component name, in sheet units.
    QHash<QString, QRect> jumperPlaces() const;

private:
    struct Field
    {
        int number = 0;
        QString title;
        QString words;
        const TRadioPanel* panel = nullptr;
        std::vector<const TJumperBase*> jumpers;
        std::vector<const TLabel*> labels;
        QRect drawing; // the jumpers and labels, in the panel's coordinates
        QRect box;     // the field's frame on the sheet
        int headerHeight = 0;
        QPoint offset; // from the panel's coordinates to the sheet's
    };
    struct Ring
    {
        const TBoardHighlight* ring;
        int number;
    };

    void collectFields(const TBoardImage& board, const SettingsInWords& words);
    void placeFields();
    QFont font(int pixelSize, bool bold = false) const;
    void paintHeader(QPainter& painter) const;
    void paintPhotograph(QPainter& painter, int pixelRatio) const;
    void paintSummary(QPainter& painter) const;
    void paintField(QPainter& painter, const Field& field, int pixelRatio) const;
    void paintFooter(QPainter& painter) const;

    const TBoardImage* m_board = nullptr;
    QFont m_pageFont;
    QString m_title;
    QDate m_date;
    std::vector<Field> m_fields;
    std::vector<Ring> m_rings;
};
