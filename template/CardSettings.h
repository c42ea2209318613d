#pragma once
// The VT-4400's five settings as plain values: what a settings file holds, what the page is
// set to when one is opened and what a jumper sheet states in words. No widget is involved.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The Port C bits whose inversion a jumper sets, in the order of CardSettings::inverted.
constexpr std::array<int, 4> kInvertibleBits = {1, 2, 5, 6};

struct CardSettings
{
    // As typed: one or more hexadecimal digits, at most eight after any leading zeros.
    QString baseAddress = QStringLiteral("300");
    // Entries of the page's lists; empty while the user has never chosen one, so the list
    // shows no selection and its jumpers stand as the page starts.
    std::optional<int> irqEntry;
    std::optional<int> rangeEntry;
    std::optional<int> x12Entry;
    // Whether each bit of kInvertibleBits is inverted.
    std::array<bool, 4> inverted{};

    friend bool operator==(const CardSettings&, const CardSettings&) = default;
};

// The entries of the page's lists, in list order. A settings file names entries by these texts.
const QStringList& irqEntries();
const QStringList& rangeEntries();
const QStringList& x12Entries();

// The five settings in words, as a jumper sheet states them.
struct SettingsInWords
{
    QString baseAddress, irq, range, inversion, x12;
};
SettingsInWords describeSettings(const CardSettings& settings);
