#pragma once
// The VT-4400's settings and their jumpers as plain logic: each function maps one side of a
// setting onto the other, so the window's handlers only read and write widgets.

#include "SetupCtrls/ControlTypes.h"

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>

namespace CardRules {

// Base address ----------------------------------------------------------------------------

// Address bits 5 to 9 are set by jumpers; a closed jumper means the bit is 0.
constexpr int kFirstBaseBit = 5;
constexpr int kBaseJumperCount = 5;
constexpr std::uint32_t kBaseJumperMask = 0x3E0;

using BaseJumpers = std::array<bool, kBaseJumperCount>; // closed, for A5 .. A9

// One or more hex digits and nothing else; any number of leading zeros, at most eight digits
// after them.
std::optional<std::uint32_t> parseBaseAddress(QStringView text);

struct BaseAddressView
{
    QString feedback;   // the address the jumpers can express, when it differs from the text
    BaseJumpers closed; // jumper states for that address
};

// What a valid typed address shows; nothing for an invalid text.
std::optional<BaseAddressView> viewBaseAddress(QStringView text);

// The address the jumpers set, as the edit shows it.
QString baseAddressText(const BaseJumpers& closed);

// Interrupt -------------------------------------------------------------------------------

constexpr int kIrqJumperCount = 11;

// The IRQ jumper (index into the table of eleven) closed for a list entry, or -1 for none:
// entry 0 ("IRQs Disabled") and no selection close no jumper.
int closedIrqJumper(int listIndex);

// The list entry after a click on the jumper whose entry is tag.
inline int irqEntryAfterClick(int tag, bool nowClosed) { return nowClosed ? tag : 0; }

// The entry that agrees with the starting jumpers, which the first entry into the panel selects.
constexpr int kIrqFirstEntry = 3; // "IRQ 5"

// DAC range -------------------------------------------------------------------------------

// The list entry is a two-bit number: bit 1 set for the 10 V span, bit 0 for unipolar.
struct RangeJumpers
{
    bool fiveVolt, unipolar, bipolar; // closed
};

RangeJumpers rangeJumpers(int entry);

enum class RangeJumperKind { FiveVolt, Unipolar, Bipolar };

// The entry after a click on a range jumper; k may be -1 (no selection).
int rangeEntryAfterClick(RangeJumperKind kind, bool nowClosed, int k);

constexpr int kRangeFirstEntry = 0; // "±5V"

// Port C inversion ------------------------------------------------------------------------

// Each bit has a check box and a three-pin jumper; the cap on the right pair inverts the bit.
inline SetupCtrls::TJumperState inversionJumperState(bool inverted)
{
    return inverted ? SetupCtrls::jsRight : SetupCtrls::jsLeft;
}
inline bool inversionChecked(SetupCtrls::TJumperState state) { return state == SetupCtrls::jsRight; }

// ±12 V source ----------------------------------------------------------------------------

// Entry 0 takes the ±12 V from the PC/104 connector, both caps on the left; entry 1 from
// connector P6, both on the right. Nothing for no selection (or another entry).
std::optional<SetupCtrls::TJumperState> x12JumperState(int entry);

// The entry after a click that left a jumper in `state`; nothing (the selection stays) for open.
std::optional<int> x12EntryAfterClick(SetupCtrls::TJumperState state);

constexpr int kX12FirstEntry = 0; // "PC-104 ±12V"

} // namespace CardRules
