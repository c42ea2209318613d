#include "CardSettings.h"

#include "CardRules.h"

namespace {

// A list entry in words; a list never chosen shows the jumpers the page starts with.
QString entryInWords(const QStringList& entries, std::optional<int> entry, int startEntry)
{
    if (entry)
        return entries.value(*entry);
    return entries.value(startEntry) + QStringLiteral(" (the page's starting setting)");
}

QString inversionInWords(const std::array<bool, 4>& inverted)
{
    QStringList bits;
    for (std::size_t i = 0; i < kInvertibleBits.size(); ++i)
        if (inverted[i])
            bits << QString::number(kInvertibleBits[i]);
    if (bits.isEmpty())
        return QStringLiteral("no bit inverted");
    if (bits.size() == 1)
        return QStringLiteral("bit %1 inverted").arg(bits.constFirst());
    const QString last = bits.takeLast();
    return QStringLiteral("bits %1 and %2 inverted").arg(bits.join(QStringLiteral(", ")), last);
}

} // namespace

const QStringList& irqEntries()
{
    static const QStringList entries = {
        QStringLiteral("IRQs Disabled"), QStringLiteral("IRQ 3"),  QStringLiteral("IRQ 4"),  QStringLiteral("IRQ 5"),
        QStringLiteral("IRQ 6"),         QStringLiteral("IRQ 7"),  QStringLiteral("IRQ 9"),  QStringLiteral("IRQ 10"),
        QStringLiteral("IRQ 11"),        QStringLiteral("IRQ 12"), QStringLiteral("IRQ 14"), QStringLiteral("IRQ 15")};
    return entries;
}

const QStringList& rangeEntries()
{
    static const QStringList entries = {QStringLiteral("±5V"), QStringLiteral("0-5V"), QStringLiteral("±10V"),
                                        QStringLiteral("0-10V")};
    return entries;
}

const QStringList& x12Entries()
{
    static const QStringList entries = {QStringLiteral("PC-104 ±12V"), QStringLiteral("External ±12V")};
    return entries;
}

SettingsInWords describeSettings(const CardSettings& settings)
{
    SettingsInWords words;
    words.baseAddress = settings.baseAddress + QStringLiteral(" hex");
    // The jumpers set only bits 5 to 9; say which address they give when it differs.
    if (const auto view = CardRules::viewBaseAddress(settings.baseAddress); view && !view->feedback.isEmpty())
        words.baseAddress += QStringLiteral(", set on the card as %1 hex").arg(view->feedback);
    words.irq = entryInWords(irqEntries(), settings.irqEntry, CardRules::kIrqFirstEntry);
    words.range = entryInWords(rangeEntries(), settings.rangeEntry, CardRules::kRangeFirstEntry);
    words.inversion = inversionInWords(settings.inverted);
    words.x12 = entryInWords(x12Entries(), settings.x12Entry, CardRules::kX12FirstEntry);
    return words;
}
