#pragma once
// The program's command line. It is read before the application object exists, so --help,
// --version and a bad argument are answered without a display. It may name a settings file
// to open, and with --sheet a file to write the jumper sheet to instead of showing a window.

#include <QString>
#include <QStringList>

#include <optional>

struct CommandLine
{
    // Set when the program ends once the command line is answered (help, version, a bad
    // argument): its exit status, and what goes to standard output or standard error.
    std::optional<int> exitCode;
    QString output;
    QString errors;
    // The settings file to open, if one was named.
    QString settingsFile;
    // With --sheet: the file to write the jumper sheet to, showing no window.
    QString sheetFile;
};

// Reads the arguments as the program received them (the first is the program's path).
// command and version name the program in --version, as it is installed.
CommandLine readCommandLine(const QStringList& arguments, const QString& command, const QString& version);

// argv decoded as Qt decodes it for the application object.
QStringList commandLineArguments(int argc, const char* const* argv);

// Prints a finished command line's texts and returns its exit status.
int finishCommandLine(const CommandLine& commandLine);
