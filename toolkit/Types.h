#pragma once
// Enumerations of the toolkit's control properties and mouse events. Registered with the
// meta-object system so the layout loader can read them by name.

#include <QFlags>
#include <QObject>

namespace Setup {
Q_NAMESPACE

enum TAnchorKind { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
Q_DECLARE_FLAGS(TAnchors, TAnchorKind)
Q_FLAG_NS(TAnchors)

// Where a control sits in its parent: against one side at full length, filling what the
// others leave, or where its bounds say.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
Q_ENUM_NS(TAlign)

// The pointer shape over a control; crDefault takes the parent's.
enum TCursor {
    crDefault = 0,
    crNone = -1,
    crArrow = -2,
    crCross = -3,
    crIBeam = -4,
    crSizeNESW = -6,
    crSizeNS = -7,
    crSizeNWSE = -8,
    crSizeWE = -9,
    crUpArrow = -10,
    crHourGlass = -11,
    crDrag = -12,
    crNoDrop = -13,
    crHSplit = -14,
    crVSplit = -15,
    crMultiDrag = -16,
    crSQLWait = -17,
    crNo = -18,
    crAppStart = -19,
    crHelp = -20,
    crHandPoint = -21,
    crSizeAll = -22,
};
Q_ENUM_NS(TCursor)

enum TMouseButton { mbLeft, mbRight, mbMiddle };
Q_ENUM_NS(TMouseButton)

// The keys and buttons held during a mouse event; ssDouble marks the press of a double click.
enum TShiftKind { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
Q_DECLARE_FLAGS(TShiftState, TShiftKind)
Q_FLAG_NS(TShiftState)

enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
Q_ENUM_NS(TBiDiMode)

} // namespace Setup

Q_DECLARE_OPERATORS_FOR_FLAGS(Setup::TAnchors)
Q_DECLARE_OPERATORS_FOR_FLAGS(Setup::TShiftState)
