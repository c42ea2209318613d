#pragma once
// A jumper sheet written to a file or printed. A file's kind follows its extension: a PDF
// page (A4, or US Letter where the user's locale measures in inches), a PNG picture or an
// SVG drawing.

#include <QString>

#include <optional>

class JumperSheet;
class QPrinter;

enum class SheetFormat { Pdf, Png, Svg };

// The format a file name asks for by its extension (any case), if it is one of the three.
std::optional<SheetFormat> sheetFormatOf(const QString& path);

// Writes the sheet through a temporary file renamed over the target. Empty on success, else
// one message naming the file and the fault.
QString exportJumperSheet(const JumperSheet& sheet, const QString& path);

// Prints the sheet on one page of the printer, fitted into its printable area. Empty on
// success, else why it could not be printed.
QString printJumperSheet(const JumperSheet& sheet, QPrinter& printer);
