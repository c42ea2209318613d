// The settings-file reader on any bytes. It must answer every input with either settings or
// a fault, and settings it accepts must be whole: within the card's lists, with a valid base
// address, and written again they must read back the same and write the same text.

#include "template/CardRules.h"
#include "template/SettingsFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void broken(const char* what, const QByteArray& input)
{
    std::fprintf(stderr, "settings reader: %s for input:\n%s\n", what, input.constData());
    std::abort();
}

bool withinList(std::optional<int> entry, const QStringList& entries)
{
    return !entry || (*entry >= 0 && *entry < entries.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString card = QStringLiteral("VT-4400");
    const auto read = parseSettings(input, card);
    if (const auto* fault = std::get_if<QString>(&read)) {
        if (fault->isEmpty())
            broken("an empty fault", input);
        return 0;
    }
    const CardSettings& settings = std::get<CardSettings>(read);
    if (!CardRules::parseBaseAddress(settings.baseAddress))
        broken("an invalid base address accepted", input);
    if (!withinList(settings.irqEntry, irqEntries()) || !withinList(settings.rangeEntry, rangeEntries())
        || !withinList(settings.x12Entry, x12Entries()))
        broken("a list entry out of range accepted", input);
    const QByteArray written = formatSettings(settings, card);
    const auto again = parseSettings(written, card);
    if (!std::holds_alternative<CardSettings>(again) || std::get<CardSettings>(again) != settings)
        broken("written settings read back otherwise", input);
    if (formatSettings(std::get<CardSettings>(again), card) != written)
        broken("written settings written again otherwise", input);
    return 0;
}
