#pragma once
// The page's five settings, read off its controls or set on them as a user would: typing the
// base address, picking list entries and ticking boxes, so the page's own rules move the
// jumpers and every list agrees with its jumpers.

#include "CardSettings.h"

#include <QString>

#include <array>
#include <variant>

class QObject;
class TCheckBox;
class TComboBox;
class TEdit;

class PageSettings
{
public:
    // Finds the controls of the page built on `page` by their layout names; throws
    // std::runtime_error naming one that is missing.
    explicit PageSettings(const QObject& page);

    // The settings the page shows, or why they cannot be read: a base address that is not
    // valid leaves nothing to save.
    std::variant<CardSettings, QString> read() const;

    // Sets the page to the settings. A list never chosen is left with no selection and its
    // jumpers as the page starts, whatever was picked before.
    void apply(const CardSettings& settings);

    // The card the page describes, as the supporter names it.
    const QString& cardName() const { return m_cardName; }

private:
    TEdit* m_baseEdit;
    TComboBox *m_irqCombo, *m_rangeCombo, *m_x12Combo;
    std::array<TCheckBox*, 4> m_invertChecks; // for the bits of kInvertibleBits
    QString m_cardName;
};
