#pragma once
// `--sheet OUT [FILE]`: builds the page without showing it, sets it to the settings file (if
// one is named) and writes the jumper sheet. Needs an application object, on any platform;
// the offscreen one needs no display.

#include <QString>

// Returns the program's exit status: 0 when the sheet was written, 1 after printing to
// standard error why not.
int writeSheetAndExit(const QString& sheetFile, const QString& settingsFile);
