#pragma once
// The page's rings as its layout places them, and the groups that share a popup.

#include "SetupCtrls/ControlTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>

// The page's rings in layout order, each with its kind, title and the panel its popup shows.
struct PageRing
{
    const char* name;
    SetupCtrls::THighlightType type;
    QString title;
    const char* panel;
};

inline const QList<PageRing>& pageRings()
{
    using SetupCtrls::htOptions;
    using SetupCtrls::htSettings;
    static const QList<PageRing> rings{
        {"BaseHighlight", htSettings, QStringLiteral("Base Address"), "BasePanel"},
        {"IRQHighlightLo", htSettings, QStringLiteral("IRQ"), "IRQPanel"},
        {"IRQHighlightHi", htSettings, QStringLiteral("IRQ"), "IRQPanel"},
        {"RangeHighlightA", htSettings, QStringLiteral("DAC Range"), "RangePanel"},
        {"RangeHighlightB", htSettings, QStringLiteral("DAC Range"), "RangePanel"},
        {"RangeHighlightC", htSettings, QStringLiteral("DAC Range"), "RangePanel"},
        {"RangeHighlightD", htSettings, QStringLiteral("DAC Range"), "RangePanel"},
        {"InvertHighlight0", htSettings, QStringLiteral("Mode 1 Digital Inversion"), "InvertPanel"},
        {"InvertHighlight1", htSettings, QStringLiteral("Mode 1 Digital Inversion"), "InvertPanel"},
        {"X12Highlight", htSettings, QStringLiteral("±12V Source"), "X12Panel"},
        {"DIOHighlight", htOptions, QStringLiteral("Digital I/O"), "DIOPanel"},
        {"DACHighlight", htOptions, QStringLiteral("Analog Output"), "DACPanel"},
        {"ADCTRHighlight", htOptions, QStringLiteral("Analog Input And Counter/Timer"), "ADCTRPanel"},
        {"PowerHighlight", htOptions, QStringLiteral("External ±12V"), "PowPanel"},
        {"IRQHighlight9", htSettings, QStringLiteral("IRQ"), "IRQPanel"},
    };
    return rings;
}

// Linked rings share a title, a kind, a panel and one popup: the page's groups, in the order
// of their first rings.
struct RingGroup
{
    QString title;
    SetupCtrls::THighlightType type;
    QStringList rings;
    QString panel;
};

inline const QList<RingGroup>& pageRingGroups()
{
    static const QList<RingGroup> groups = [] {
        QList<RingGroup> result;
        for (const PageRing& ring : pageRings()) {
            const auto found = std::find_if(result.cbegin(), result.cend(),
                                            [&](const RingGroup& g) { return g.title == ring.title; });
            const qsizetype index = found - result.cbegin();
            if (index == result.size())
                result.append({ring.title, ring.type, {}, QString::fromLatin1(ring.panel)});
            result[index].rings.append(QString::fromLatin1(ring.name));
        }
        return result;
    }();
    return groups;
}

inline const RingGroup& ringGroupTitled(const QString& title)
{
    for (const RingGroup& group : pageRingGroups())
        if (group.title == title)
            return group;
    qFatal("no ring group %s", qPrintable(title));
}
