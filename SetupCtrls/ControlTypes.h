#pragma once
// Enumerations of the setup controls' own properties. Registered with the meta-object
// system so that a layout names their values (jsLeft, otUp, htSettings, bsSingle).

#include <QObject>

namespace SetupCtrls {
Q_NAMESPACE

// Where a three-pin jumper's cap sits: off, on the left and middle pins, or on the middle
// and right pins.
enum TJumperState { jsOpen, jsLeft, jsRight };
Q_ENUM_NS(TJumperState)

// Where the top edge of a jumper's horizontal drawing faces.
enum TOrientationType { otUp, otDown, otLeft, otRight };
Q_ENUM_NS(TOrientationType)

// The kind of area a ring marks: blue information, yellow settings, red calibration. The
// value is also its popup window's Tag.
enum THighlightType { htOptions, htSettings, htCalibration };
Q_ENUM_NS(THighlightType)

enum TBorderStyle { bsNone, bsSingle };
Q_ENUM_NS(TBorderStyle)

} // namespace SetupCtrls
