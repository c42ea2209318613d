#include "CommandLine.h"

#include "SheetOutput.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>

namespace {

// Options the application object reads from the same arguments: the platform, the style,
// X11's display, the session a session manager restores, ... They are accepted here and left
// in argv for it, but not listed in the help.
struct QtOption
{
    const char* name;
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"geometry", true},
    {"qwindowtitle", true},
    {"title", true},
    {"qwindowicon", true},
    {"icon", true},
    {"session", true},
    {"display", true},
    {"name", true},
    {"visual", true},
    {"style", true},
    {"stylesheet", true},
    {"reverse", false},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
    {"testability", false},
};

// Before an application object exists the parser writes a placeholder where the usage line
// names the program; put the program's path there.
QString helpText(const QCommandLineParser& parser, const QString& program)
{
    QString text = parser.helpText();
    const QString usage = QStringLiteral("Usage: ");
    if (text.startsWith(usage)) {
        qsizetype end = text.indexOf(QLatin1Char(' '), usage.size());
        const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
        if (end < 0 || (lineEnd >= 0 && lineEnd < end))
            end = lineEnd;
        text.replace(usage.size(), end - usage.size(), program);
    }
    return text;
}

} // namespace

CommandLine readCommandLine(const QStringList& arguments, const QString& command, const QString& version)
{
    QCommandLineParser parser;
    // Qt's options are words after a single dash (-platform xcb), as the application object
    // reads them.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Shows the VT-4400 data-acquisition card and the jumper positions for its settings."));
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Displays this help and exits."));
    const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")},
                                           QStringLiteral("Displays the version and exits."));
    const QCommandLineOption sheetOption(
        QStringLiteral("sheet"),
        QStringLiteral("Writes the jumper sheet for the settings file, or for the settings the page starts "
                       "with, to <out> and exits without showing a window. <out> ends in .pdf, .png or .svg."),
        QStringLiteral("out"));
    parser.addOption(helpOption);
    parser.addOption(versionOption);
    parser.addOption(sheetOption);
    parser.addPositionalArgument(QStringLiteral("settings-file"), QStringLiteral("A settings file (.vt4400) to open."),
                                 QStringLiteral("[settings-file]"));
    for (const QtOption& qt : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name));
        if (qt.takesValue)
            option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    QString program = arguments.value(0);
    if (program.isEmpty())
        program = command;
    QString error;
    if (!parser.parse(arguments))
        error = parser.errorText();
    else if (parser.positionalArguments().size() > 1)
        error = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().at(1));
    else if (!parser.positionalArguments().isEmpty() && parser.positionalArguments().constFirst().isEmpty())
        error = QStringLiteral("The settings file's name is empty.");
    else if (parser.isSet(sheetOption) && !sheetFormatOf(parser.value(sheetOption)))
        error = QStringLiteral("The sheet's file name '%1' does not end in .pdf, .png or .svg.")
                    .arg(parser.value(sheetOption));

    CommandLine result;
    if (!error.isEmpty()) {
        result.exitCode = 2;
        result.errors = QFileInfo(program).fileName() + QStringLiteral(": ") + error + QStringLiteral("\n\n")
                        + helpText(parser, program);
    } else if (parser.isSet(helpOption)) {
        result.exitCode = 0;
        result.output = helpText(parser, program);
    } else if (parser.isSet(versionOption)) {
        result.exitCode = 0;
        result.output = command + QLatin1Char(' ') + version + QLatin1Char('\n');
    } else {
        result.settingsFile = parser.positionalArguments().value(0);
        result.sheetFile = parser.value(sheetOption);
    }
    return result;
}

QStringList commandLineArguments(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

int finishCommandLine(const CommandLine& commandLine)
{
    std::fputs(commandLine.output.toLocal8Bit().constData(), stdout);
    std::fputs(commandLine.errors.toLocal8Bit().constData(), stderr);
    return commandLine.exitCode.value_or(0);
}
