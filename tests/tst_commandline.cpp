// The program's command line: what runs the program, what answers and ends it, what is refused.

#include "template/CommandLine.h"

#include <QTest>

namespace {

const char* const kHelp = "Usage: /opt/vt/bin/settings-vt4400 [options] [settings-file]\n"
                          "Shows the VT-4400 data-acquisition card and the jumper positions for "
                          "its settings.\n"
                          "\n"
                          "Options:\n"
                          "  -h, --help     Displays this help and exits.\n"
                          "  -v, --version  Displays the version and exits.\n"
                          "  --sheet <out>  Writes the jumper sheet for the settings file, or for the\n"
                          "                 settings the page starts with, to <out> and exits without\n"
                          "                 showing a window. <out> ends in .pdf, .png or .svg.\n"
                          "\n"
                          "Arguments:\n"
                          "  settings-file  A settings file (.vt4400) to open.\n";

CommandLine read(const QStringList& arguments)
{
    return readCommandLine(QStringList{QStringLiteral("/opt/vt/bin/settings-vt4400")} + arguments,
                           QStringLiteral("settings-vt4400"), QStringLiteral("7.8.9"));
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void argumentsThatStartTheProgram_data();
    void argumentsThatStartTheProgram();
    void helpAndVersionAnswerAndEnd_data();
    void helpAndVersionAnswerAndEnd();
    void badArgumentsPrintTheUsageAndEndWithTwo_data();
    void badArgumentsPrintTheUsageAndEndWithTwo();
    void usageNamesTheProgramAsItWasStarted();
    void argumentsAreDecodedAsUtf8();
};

void TestCommandLine::argumentsThatStartTheProgram_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("settingsFile");
    QTest::addColumn<QString>("sheetFile");

    QTest::newRow("none") << QStringList{} << ""
                          << "";
    // The application object reads these after the command line; they must reach it.
    QTest::newRow("platform") << QStringList{"-platform", "offscreen"} << ""
                              << "";
    QTest::newRow("platform, two dashes") << QStringList{"--platform", "xcb"} << ""
                                          << "";
    QTest::newRow("platform with =") << QStringList{"-platform=wayland"} << ""
                                     << "";
    QTest::newRow("style and reverse") << QStringList{"-style", "fusion", "-reverse"} << ""
                                       << "";
    QTest::newRow("session restored") << QStringList{"-session", "10a1b2c3"} << ""
                                      << "";
    QTest::newRow("X display and geometry") << QStringList{"-display", ":1", "-geometry", "800x600"} << ""
                                            << "";
    QTest::newRow("a settings file") << QStringList{"card.vt4400"} << "card.vt4400"
                                     << "";
    QTest::newRow("a settings file after Qt options")
        << QStringList{"-style", "fusion", "/tmp/a b.vt4400"} << "/tmp/a b.vt4400"
        << "";
    QTest::newRow("a file named like an option, after --") << QStringList{"--", "--sheet"} << "--sheet"
                                                           << "";
    QTest::newRow("sheet of the starting settings") << QStringList{"--sheet", "out.pdf"} << ""
                                                    << "out.pdf";
    QTest::newRow("sheet of a file") << QStringList{"--sheet=out.PNG", "card.vt4400"} << "card.vt4400"
                                     << "out.PNG";
    QTest::newRow("sheet after the file") << QStringList{"card.vt4400", "--sheet", "out.svg"} << "card.vt4400"
                                          << "out.svg";
}

void TestCommandLine::argumentsThatStartTheProgram()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, settingsFile);
    QFETCH(QString, sheetFile);
    const CommandLine commandLine = read(arguments);
    QVERIFY(!commandLine.exitCode);
    QCOMPARE(commandLine.output, QString());
    QCOMPARE(commandLine.errors, QString());
    QCOMPARE(commandLine.settingsFile, settingsFile);
    QCOMPARE(commandLine.sheetFile, sheetFile);
}

void TestCommandLine::helpAndVersionAnswerAndEnd_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output");

    QTest::newRow("--help") << QStringList{"--help"} << kHelp;
    QTest::newRow("-h") << QStringList{"-h"} << kHelp;
    QTest::newRow("help among Qt options") << QStringList{"-platform", "xcb", "--help"} << kHelp;
    QTest::newRow("help wins over version") << QStringList{"--version", "--help"} << kHelp;
    QTest::newRow("--version") << QStringList{"--version"} << "settings-vt4400 7.8.9\n";
    QTest::newRow("-v") << QStringList{"-v"} << "settings-vt4400 7.8.9\n";
}

void TestCommandLine::helpAndVersionAnswerAndEnd()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    const CommandLine commandLine = read(arguments);
    QCOMPARE(commandLine.exitCode, std::optional<int>(0));
    QCOMPARE(commandLine.output, output);
    QCOMPARE(commandLine.errors, QString());
}

void TestCommandLine::badArgumentsPrintTheUsageAndEndWithTwo_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    QTest::newRow("unknown long option") << QStringList{"--print"} << "Unknown option 'print'.";
    QTest::newRow("unknown short option") << QStringList{"-x"} << "Unknown option 'x'.";
    QTest::newRow("short options run together") << QStringList{"-hv"} << "Unknown option 'hv'.";
    QTest::newRow("two files") << QStringList{"a.vt4400", "b.vt4400"} << "Unexpected argument 'b.vt4400'.";
    QTest::newRow("two files after help")
        << QStringList{"--help", "a.vt4400", "b.vt4400"} << "Unexpected argument 'b.vt4400'.";
    QTest::newRow("sheet without its file") << QStringList{"--sheet"} << "Missing value after '--sheet'.";
    QTest::newRow("sheet of another kind")
        << QStringList{"--sheet", "out.doc"} << "The sheet's file name 'out.doc' does not end in .pdf, .png or .svg.";
    QTest::newRow("sheet without an extension") << QStringList{"--sheet", "pdf", "a.vt4400"}
                                                << "The sheet's file name 'pdf' does not end in .pdf, .png or .svg.";
    QTest::newRow("Qt option without its value") << QStringList{"-platform"} << "Missing value after '-platform'.";
    QTest::newRow("value given to version") << QStringList{"--version=2"} << "Unexpected value after '--version'.";
    QTest::newRow("empty file name") << QStringList{""} << "The settings file's name is empty.";
}

void TestCommandLine::badArgumentsPrintTheUsageAndEndWithTwo()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    const CommandLine commandLine = read(arguments);
    QCOMPARE(commandLine.exitCode, std::optional<int>(2));
    QCOMPARE(commandLine.output, QString());
    QCOMPARE(commandLine.errors, "settings-vt4400: " + error + "\n\n" + kHelp);
}

void TestCommandLine::usageNamesTheProgramAsItWasStarted()
{
    const auto usageLine = [](const QStringList& arguments) {
        const CommandLine commandLine = readCommandLine(arguments, QStringLiteral("settings-vt4400"),
                                                        QStringLiteral("1.0"));
        return commandLine.output.section(QLatin1Char('\n'), 0, 0);
    };
    QCOMPARE(usageLine({"./Settings", "--help"}), QString("Usage: ./Settings [options] [settings-file]"));
    QCOMPARE(usageLine({"/home/a b/Settings", "--help"}),
             QString("Usage: /home/a b/Settings [options] [settings-file]"));
    // With no program name at all, the installed command's.
    QCOMPARE(usageLine({"", "--help"}), QString("Usage: settings-vt4400 [options] [settings-file]"));
}

void TestCommandLine::argumentsAreDecodedAsUtf8()
{
    const char* argv[] = {"settings-vt4400",
                          "Gr\xc3\xbc\xc3\x9f"
                          "e.json",
                          "-style"};
    QCOMPARE(commandLineArguments(3, argv),
             QStringList({"settings-vt4400", QString::fromUtf8("Grüße.json"), "-style"}));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
