#include "PageSettings.h"

#include "CardRules.h"
#include "SetupCtrls/SetupSupporter.h"
#include "toolkit/StandardControls.h"

#include <stdexcept>

namespace {

template <typename T>
T* control(const QObject& page, const char* name)
{
    T* found = page.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        throw std::runtime_error(std::string("the page has no ") + T::staticMetaObject.className() + " '" + name + "'");
    return found;
}

std::optional<int> chosenEntry(const TComboBox* combo)
{
    const int entry = combo->currentIndex();
    return entry < 0 ? std::nullopt : std::optional<int>(entry);
}

// What picking an entry does: the list shows it, then its change rule runs.
void pick(TComboBox* combo, int entry)
{
    combo->setCurrentIndex(entry);
    combo->onChange()(combo);
}

// A list never chosen: the pick of its starting entry puts the jumpers as the page starts,
// and the list is left without a selection as it starts.
void pickOrClear(TComboBox* combo, std::optional<int> entry, int startEntry)
{
    pick(combo, entry.value_or(startEntry));
    if (!entry)
        combo->setCurrentIndex(-1);
}

} // namespace

PageSettings::PageSettings(const QObject& page)
    : m_baseEdit(control<TEdit>(page, "BaseEdit")), m_irqCombo(control<TComboBox>(page, "IRQCombo")),
      m_rangeCombo(control<TComboBox>(page, "RangeCombo")),
      m_x12Combo(control<TComboBox>(page, "X12Combo")), m_invertChecks{control<TCheckBox>(page, "InvertCheck1"),
                                                                       control<TCheckBox>(page, "InvertCheck2"),
                                                                       control<TCheckBox>(page, "InvertCheck5"),
                                                                       control<TCheckBox>(page, "InvertCheck6")},
      m_cardName(control<TSetupSupporter>(page, "SetSup")->cardName())
{
}

std::variant<CardSettings, QString> PageSettings::read() const
{
    const QString address = m_baseEdit->text();
    if (!CardRules::parseBaseAddress(address))
        return QStringLiteral("The base address \"%1\" is not a hexadecimal address of one to eight digits. "
                              "Correct it first.")
            .arg(address);
    CardSettings settings;
    settings.baseAddress = address;
    settings.irqEntry = chosenEntry(m_irqCombo);
    settings.rangeEntry = chosenEntry(m_rangeCombo);
    settings.x12Entry = chosenEntry(m_x12Combo);
    for (std::size_t i = 0; i < m_invertChecks.size(); ++i)
        settings.inverted[i] = m_invertChecks[i]->isChecked();
    return settings;
}

void PageSettings::apply(const CardSettings& settings)
{
    // The edit reports a changed text and its rule sets the base jumpers; an equal text is
    // already shown by them.
    m_baseEdit->setText(settings.baseAddress);
    pickOrClear(m_irqCombo, settings.irqEntry, CardRules::kIrqFirstEntry);
    pickOrClear(m_rangeCombo, settings.rangeEntry, CardRules::kRangeFirstEntry);
    pickOrClear(m_x12Combo, settings.x12Entry, CardRules::kX12FirstEntry);
    // A box reports a changed tick and its rule sets the jumper.
    for (std::size_t i = 0; i < m_invertChecks.size(); ++i)
        m_invertChecks[i]->setChecked(settings.inverted[i]);
}
