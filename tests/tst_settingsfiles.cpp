// Settings files through the File menu: what a saved file holds, settings that come back
// whole on a fresh page, bad files refused with the page left as it was, and saves that fail
// without harming the file they were to replace.

#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/PopupForm.h"
#include "support/DialogAnswers.h"
#include "support/PageState.h"
#include "support/TestSupport.h"
#include "template/CardSettings.h"
#include "template/MainForm.h"
#include "toolkit/Application.h"
#include "toolkit/Menu.h"
#include "toolkit/StandardControls.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <optional>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A page as the program builds it, not shown.
std::unique_ptr<TMainForm> freshPage()
{
    auto form = std::make_unique<TMainForm>();
    form->loadLayout();
    return form;
}

template <typename T>
T* control(const QObject& page, const char* name)
{
    return childNamed<T>(page, QString::fromLatin1(name));
}

void choose(const QObject& page, const char* item) { control<TMenuItem>(page, item)->click(); }

// The five settings made as a user makes them: typing the address, picking entries (-1: the
// list is left alone) and ticking the boxes of bits 1, 2, 5 and 6 ("1" ticks).
struct UserSettings
{
    QString address;
    int irq, range;
    QString bits;
    int x12;

    void makeOn(QObject& page) const
    {
        auto* edit = control<TEdit>(page, "BaseEdit");
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, address);
        for (const auto& [name, entry] : {std::pair{"IRQCombo", irq}, {"RangeCombo", range}, {"X12Combo", x12}}) {
            auto* combo = control<TComboBox>(page, name);
            if (entry >= 0) {
                combo->setCurrentIndex(entry);
                emit combo->activated(entry);
            }
        }
        const char* boxes[] = {"InvertCheck1", "InvertCheck2", "InvertCheck5", "InvertCheck6"};
        for (int i = 0; i < 4; ++i) {
            auto* box = control<TCheckBox>(page, boxes[i]);
            if (box->isChecked() != (bits[i] == u'1'))
                box->click();
        }
    }
};

// While it lives, file access is checked as for the unprivileged user nobody, so that a
// folder or file without permissions refuses root too. Not root, it changes nothing.
struct AsNobody
{
    const bool root = ::geteuid() == 0;
    AsNobody()
    {
        if (root) {
            ::setfsgid(65534);
            ::setfsuid(65534);
        }
    }
    ~AsNobody()
    {
        if (root) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    }
};

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A file system with no room left: a tmpfs of 64 KiB, once a filler has taken its last block.
// Mounting needs root; refused, the limit on a file's size stands in, so that writing even one
// block fails as a full disk fails.
class FullFileSystem
{
public:
    explicit FullFileSystem(const QString& folder) : m_folder(folder)
    {
        m_mounted = ::mount("tmpfs", qPrintable(folder), "tmpfs", 0, "size=64k,mode=0755") == 0;
    }
    ~FullFileSystem()
    {
        if (m_mounted)
            ::umount2(qPrintable(m_folder), MNT_DETACH);
        if (m_limited) {
            ::setrlimit(RLIMIT_FSIZE, &m_oldLimit);
            std::signal(SIGXFSZ, m_oldHandler);
        }
    }
    QString how() const { return m_mounted ? QStringLiteral("a full tmpfs") : QStringLiteral("a file size limit"); }
    QString expectedError() const
    {
        return m_mounted ? QStringLiteral("No space left on device") : QStringLiteral("File too large");
    }

    void fill()
    {
        if (m_mounted) {
            QFile filler(m_folder + QStringLiteral("/filler"));
            if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                qFatal("cannot make the filler");
            const QByteArray block(4096, 'x');
            while (filler.write(block) > 0) {
            }
            return;
        }
        // A write past the limit fails with EFBIG once the signal it raises is ignored.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_oldLimit);
        rlimit limit = m_oldLimit;
        limit.rlim_cur = 16;
        m_limited = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }

private:
    QString m_folder;
    bool m_mounted = false;
    bool m_limited = false;
    rlimit m_oldLimit{};
    void (*m_oldHandler)(int) = SIG_DFL;
};

const char* const kGoodFile = "{\n"
                              "    \"format\": \"jumper-settings\",\n"
                              "    \"version\": 1,\n"
                              "    \"card\": \"VT-4400\",\n"
                              "    \"baseAddress\": \"0301\",\n"
                              "    \"irq\": \"IRQ 10\",\n"
                              "    \"dacRange\": \"0-10V\",\n"
                              "    \"invertedBits\": [1, 5],\n"
                              "    \"twelveVoltSource\": \"External ±12V\"\n"
                              "}\n";

} // namespace

Q_DECLARE_METATYPE(UserSettings)

class TestSettingsFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aSavedFileIsReadableTextThatNamesTheCard();
    void savedSettingsComeBackWholeOnAFreshPage_data();
    void savedSettingsComeBackWholeOnAFreshPage();
    void filesWrittenByHandOpen_data();
    void filesWrittenByHandOpen();
    void badFilesAreRefusedAndThePageStaysAsItWas_data();
    void badFilesAreRefusedAndThePageStaysAsItWas();
    void anAddressThatIsNotValidIsNotSaved();
    void aFailedSaveSaysSoAndKeepsTheOldFile_data();
    void aFailedSaveSaysSoAndKeepsTheOldFile();
    void theDialogsStartWhereTheLastFileWas();
    void theDocumentedExampleOpens();
    void theFileNamesEntriesAsThePagesListsDo();
    void theFileDialogKeepsNothingBetweenRuns();
    void theMenuKeysWorkFromAPopup_data();
    void theMenuKeysWorkFromAPopup();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TMainForm> m_page;
};

void TestSettingsFiles::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Open to the user nobody, as whom some files are read and written.
    QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                     | QFile::ReadOther | QFile::ExeOther));
    m_page = freshPage();
}

void TestSettingsFiles::cleanup()
{
    m_page.reset();
    // The supporter's idle handler belongs to the page that is gone.
    TApplication::instance()->setOnIdle({});
    m_dir.reset();
}

void TestSettingsFiles::aSavedFileIsReadableTextThatNamesTheCard()
{
    UserSettings{"0301", 7, 3, "1010", 1}.makeOn(*m_page);
    // A longer file of that name is replaced whole.
    writeFile(path("card.vt4400"), QByteArray(2000, ' '));
    FileDialogAnswers dialog;
    dialog.path = path("card.vt4400");
    BoxRecorder boxes;
    choose(*m_page, "SaveSettingsAs1");
    QCOMPARE(boxes.captionedTexts(), QStringList());
    QCOMPARE(QString::fromUtf8(contentsOf(path("card.vt4400"))), QString::fromUtf8(kGoodFile));

    // Lists never chosen are written as null.
    auto page = freshPage();
    UserSettings{"300", -1, -1, "0000", -1}.makeOn(*page);
    dialog.path = path("start.vt4400");
    choose(*page, "SaveSettingsAs1");
    QCOMPARE(QString::fromUtf8(contentsOf(path("start.vt4400"))),
             QStringLiteral("{\n"
                            "    \"format\": \"jumper-settings\",\n"
                            "    \"version\": 1,\n"
                            "    \"card\": \"VT-4400\",\n"
                            "    \"baseAddress\": \"300\",\n"
                            "    \"irq\": null,\n"
                            "    \"dacRange\": null,\n"
                            "    \"invertedBits\": [],\n"
                            "    \"twelveVoltSource\": null\n"
                            "}\n"));
}

void TestSettingsFiles::savedSettingsComeBackWholeOnAFreshPage_data()
{
    QTest::addColumn<UserSettings>("settings");
    // Every IRQ entry, every range, each inversion bit alone and together, both sources, lists
    // never chosen, and addresses with and without bits outside A5 to A9.
    QTest::newRow("nothing chosen") << UserSettings{"300", -1, -1, "0000", -1};
    QTest::newRow("IRQs Disabled") << UserSettings{"0", 0, 0, "1000", 0};
    QTest::newRow("IRQ 3") << UserSettings{"3E0", 1, 1, "0100", 1};
    QTest::newRow("IRQ 4") << UserSettings{"301", 2, 2, "0010", -1};
    QTest::newRow("IRQ 5") << UserSettings{"FFFFFFFF", 3, 3, "0001", 0};
    QTest::newRow("IRQ 6") << UserSettings{"0000300", 4, -1, "1111", 1};
    QTest::newRow("IRQ 7") << UserSettings{"1234abcd", 5, 0, "1010", -1};
    QTest::newRow("IRQ 9") << UserSettings{"000000000300", 6, 1, "0101", 0};
    QTest::newRow("IRQ 10") << UserSettings{"1F", 7, 2, "1100", 1};
    QTest::newRow("IRQ 11") << UserSettings{"200", 8, 3, "0011", -1};
    QTest::newRow("IRQ 12") << UserSettings{"3e1", 9, -1, "0110", 0};
    QTest::newRow("IRQ 14") << UserSettings{"100", 10, 0, "1001", 1};
    QTest::newRow("IRQ 15") << UserSettings{"ABCDEF00", 11, 1, "0000", 0};
}

void TestSettingsFiles::savedSettingsComeBackWholeOnAFreshPage()
{
    QFETCH(UserSettings, settings);
    settings.makeOn(*m_page);
    const QStringList made = pageState(*m_page);
    FileDialogAnswers dialog;
    dialog.path = path("card.vt4400");
    BoxRecorder boxes;
    choose(*m_page, "SaveSettingsAs1");
    m_page.reset();

    // The program started again.
    auto fresh = freshPage();
    choose(*fresh, "OpenSettings1");
    QCOMPARE(pageState(*fresh), made);

    // Opened over a page where everything was changed, every list picked, every box ticked.
    auto used = freshPage();
    UserSettings{"3A0", 9, 2, "1111", 1}.makeOn(*used);
    choose(*used, "OpenSettings1");
    QCOMPARE(pageState(*used), made);
    QCOMPARE(boxes.captionedTexts(), QStringList());
}

void TestSettingsFiles::filesWrittenByHandOpen_data()
{
    QTest::addColumn<QByteArray>("content");
    QByteArray good(kGoodFile);
    QTest::newRow("as written") << good;
    QTest::newRow("with a byte-order mark") << "\xEF\xBB\xBF" + good;
    QTest::newRow("on one line, in another order")
        << QByteArray("{\"card\":\"VT-4400\",\"twelveVoltSource\":\"External ±12V\",\"invertedBits\":[5,1],"
                      "\"dacRange\":\"0-10V\",\"irq\":\"IRQ 10\",\"baseAddress\":\"0301\",\"version\":1,"
                      "\"format\":\"jumper-settings\"}");
    QTest::newRow("version written as 1.0") << good.replace("\"version\": 1,", "\"version\": 1.0,");
}

void TestSettingsFiles::filesWrittenByHandOpen()
{
    QFETCH(QByteArray, content);
    UserSettings{"0301", 7, 3, "1010", 1}.makeOn(*m_page);
    const QStringList expected = pageState(*m_page);
    writeFile(path("hand.vt4400"), content);
    auto page = freshPage();
    BoxRecorder boxes;
    QVERIFY(page->openSettingsFile(path("hand.vt4400")));
    QCOMPARE(boxes.captionedTexts(), QStringList());
    QCOMPARE(pageState(*page), expected);
}

void TestSettingsFiles::badFilesAreRefusedAndThePageStaysAsItWas_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // written to the file unless it is a special case
    QTest::addColumn<QString>("fault");

    const QByteArray good(kGoodFile);
    const auto with = [&good](const char* from, const char* to) { return QByteArray(good).replace(from, to); };
    const QByteArray none;

    QTest::newRow("missing") << "missing.vt4400" << none << "there is no such file";
    QTest::newRow("a folder") << "folder.vt4400" << none << "it is a folder";
    QTest::newRow("unreadable") << "unreadable.vt4400" << good << "it cannot be read (Permission denied)";
    QTest::newRow("a device") << "/dev/zero" << none << "it is not a regular file";
    QTest::newRow("empty") << "empty.vt4400" << QByteArray() << "the file is empty";
    QTest::newRow("blanks only") << "blank.vt4400" << QByteArray(" \n\t\n") << "the file is empty";
    QTest::newRow("too large") << "large.vt4400" << QByteArray(64 * 1024 + 1, ' ')
                               << "the file is too large for a settings file (over 64 KiB)";
    QTest::newRow("cut short") << "cut.vt4400" << good.left(good.indexOf("\"irq\""))
                               << "the file is cut short (unterminated object at its end)";
    QTest::newRow("cut in a text") << "cut.vt4400" << good.left(good.indexOf("VT-4400") + 3)
                                   << "the file is cut short (unterminated string at its end)";
    QTest::newRow("not UTF-8") << "latin1.vt4400" << with("External \xC2\xB1", "External \xB1")
                               << "the file is not UTF-8 text";
    QTest::newRow("not JSON") << "text.vt4400" << QByteArray("base address 300\nIRQ 5\n")
                              << "the file is not valid JSON (illegal value on line 1)";
    QTest::newRow("a comma too many") << "comma.vt4400" << with("[1, 5]", "[1, 5],\n}")
                                      << "the file is not valid JSON (object is missing after a comma on line 9)";
    QTest::newRow("a JSON list") << "list.vt4400" << QByteArray("[1, 2, 5, 6]")
                                 << "the file is not a settings file (it holds no JSON object)";
    QTest::newRow("another format") << "other.vt4400" << with("jumper-settings", "layout")
                                    << "the file is not a settings file (it has no \"format\": \"jumper-settings\")";
    QTest::newRow("a future version") << "future.vt4400" << with("\"version\": 1", "\"version\": 2")
                                      << "it was written in a newer version of the format (2) than this program "
                                         "reads (1)";
    QTest::newRow("version 0") << "zero.vt4400" << with("\"version\": 1", "\"version\": 0")
                               << "its \"version\" 0 is no version of the format";
    QTest::newRow("version as text") << "text.vt4400" << with("\"version\": 1", "\"version\": \"1\"")
                                     << "its \"version\" \"1\" is no version of the format";
    QTest::newRow("another card") << "other.vt4400" << with("\"VT-4400\"", "\"VT-4800\"")
                                  << "it holds settings for the VT-4800, not for the VT-4400";
    QTest::newRow("no card") << "nocard.vt4400" << with("\"card\": \"VT-4400\",", "")
                             << "the file lacks the \"card\" entry";
    QTest::newRow("an unknown entry") << "extra.vt4400" << with("\"irq\"", "\"clock\": 8,\n    \"irq\"")
                                      << "it has an unknown entry \"clock\"";
    QTest::newRow("an entry missing") << "short.vt4400" << with("    \"dacRange\": \"0-10V\",\n", "")
                                      << "the file lacks the \"dacRange\" entry";
    QTest::newRow("address out of range") << "address.vt4400" << with("\"0301\"", "\"100000000\"")
                                          << "the base address \"100000000\" is not one to eight hexadecimal digits";
    QTest::newRow("address with a prefix") << "address.vt4400" << with("\"0301\"", "\"0x300\"")
                                           << "the base address \"0x300\" is not one to eight hexadecimal digits";
    QTest::newRow("address as a number") << "address.vt4400" << with("\"0301\"", "300")
                                         << "the base address 300 is not one to eight hexadecimal digits";
    QTest::newRow("an IRQ the card lacks") << "irq.vt4400" << with("\"IRQ 10\"", "\"IRQ 8\"")
                                           << "\"irq\" is \"IRQ 8\", which is none of \"IRQs Disabled\", \"IRQ 3\", "
                                              "\"IRQ 4\", \"IRQ 5\", \"IRQ 6\", \"IRQ 7\", \"IRQ 9\", \"IRQ 10\", "
                                              "\"IRQ 11\", \"IRQ 12\", \"IRQ 14\", \"IRQ 15\" or null";
    QTest::newRow("an IRQ as a number") << "irq.vt4400" << with("\"IRQ 10\"", "10")
                                        << "\"irq\" is not a text, which is none of \"IRQs Disabled\", \"IRQ 3\", "
                                           "\"IRQ 4\", \"IRQ 5\", \"IRQ 6\", \"IRQ 7\", \"IRQ 9\", \"IRQ 10\", "
                                           "\"IRQ 11\", \"IRQ 12\", \"IRQ 14\", \"IRQ 15\" or null";
    QTest::newRow("a range the card lacks") << "range.vt4400" << with("\"0-10V\"", "\"0-12V\"")
                                            << "\"dacRange\" is \"0-12V\", which is none of \"±5V\", \"0-5V\", "
                                               "\"±10V\", \"0-10V\" or null";
    QTest::newRow("a source the card lacks") << "x12.vt4400" << with("\"External ±12V\"", "\"Battery\"")
                                             << "\"twelveVoltSource\" is \"Battery\", which is none of "
                                                "\"PC-104 ±12V\", \"External ±12V\" or null";
    // Faults in the last entries: nothing before them may have been applied.
    QTest::newRow("a bit that cannot be inverted") << "bits.vt4400" << with("[1, 5]", "[1, 3]")
                                                   << "\"invertedBits\" holds 3; it must be a list of the bit numbers "
                                                      "1, 2, 5 and 6";
    QTest::newRow("a bit twice") << "bits.vt4400" << with("[1, 5]", "[5, 1, 5]")
                                 << "\"invertedBits\" names bit 5 twice";
    QTest::newRow("bits not in a list") << "bits.vt4400" << with("[1, 5]", "\"1, 5\"")
                                        << "\"invertedBits\" is not a list of the bit numbers 1, 2, 5 and 6";
}

void TestSettingsFiles::badFilesAreRefusedAndThePageStaysAsItWas()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, fault);
    const QString file = name.startsWith(u'/') ? name : path(name);
    if (name.startsWith(u"folder"))
        QVERIFY(QDir().mkpath(file));
    else if (!name.startsWith(u"missing") && !name.startsWith(u'/'))
        writeFile(file, content);
    if (name.startsWith(u"unreadable"))
        QVERIFY(QFile::setPermissions(file, {}));

    // A page the user has worked on, unlike the file in every setting.
    UserSettings{"3E0", 2, 1, "0110", -1}.makeOn(*m_page);
    const QStringList before = pageState(*m_page);
    BoxRecorder boxes;
    {
        std::optional<AsNobody> nobody;
        if (name.startsWith(u"unreadable"))
            nobody.emplace();
        QVERIFY(!m_page->openSettingsFile(file));
    }
    QCOMPARE(boxes.captionedTexts(),
             QStringList{QStringLiteral("Open Settings: Cannot open the settings file \"%1\": %2.").arg(file, fault)});
    QCOMPARE(pageState(*m_page), before);
}

void TestSettingsFiles::anAddressThatIsNotValidIsNotSaved()
{
    QTest::keyClicks(control<TEdit>(*m_page, "BaseEdit"), QStringLiteral("x"));
    FileDialogAnswers dialog;
    dialog.path = path("card.vt4400");
    BoxRecorder boxes;
    choose(*m_page, "SaveSettingsAs1");
    QCOMPARE(boxes.captionedTexts(),
             QStringList{"Save Settings As: The base address \"300x\" is not a hexadecimal address of "
                         "one to eight digits. Correct it first."});
    QCOMPARE(dialog.asked.size(), 0);
    QVERIFY(!QFile::exists(path("card.vt4400")));
}

void TestSettingsFiles::aFailedSaveSaysSoAndKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("fullFileSystem");
    QTest::newRow("a read-only folder") << false;
    QTest::newRow("a full file system") << true;
}

void TestSettingsFiles::aFailedSaveSaysSoAndKeepsTheOldFile()
{
    QFETCH(bool, fullFileSystem);
    const QString folder = path("folder");
    QVERIFY(QDir().mkpath(folder));
    std::unique_ptr<FullFileSystem> full;
    if (fullFileSystem) {
        full = std::make_unique<FullFileSystem>(folder);
        qInfo("the file system is filled as %s", qPrintable(full->how()));
    }
    const QString file = folder + QStringLiteral("/card.vt4400");
    writeFile(file, kGoodFile);
    if (full)
        full->fill();
    else
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));

    UserSettings{"3E0", 2, 1, "0110", 0}.makeOn(*m_page);
    FileDialogAnswers dialog;
    dialog.path = file;
    BoxRecorder boxes;
    {
        std::optional<AsNobody> nobody;
        if (!full)
            nobody.emplace();
        choose(*m_page, "SaveSettingsAs1");
    }
    const QString error = full ? full->expectedError() : QStringLiteral("Permission denied");
    QCOMPARE(boxes.captionedTexts(),
             QStringList{QStringLiteral("Save Settings As: Cannot save the settings file \"%1\": %2. A "
                                        "file of that name is left as it was.")
                             .arg(file, error)});
    // The old file whole, and no temporary file left beside it.
    QCOMPARE(contentsOf(file), QByteArray(kGoodFile));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
             full ? QStringList({"card.vt4400", "filler"}) : QStringList{"card.vt4400"});
}

void TestSettingsFiles::theDialogsStartWhereTheLastFileWas()
{
    FileDialogAnswers dialog;
    BoxRecorder boxes;
    // Cancelled: nothing is saved and the next dialog starts where this one did.
    choose(*m_page, "SaveSettingsAs1");
    QCOMPARE(dialog.asked.size(), 1);
    QCOMPARE(dialog.asked[0].kind, Dialogs::FileRequest::Save);
    QCOMPARE(dialog.asked[0].start, QDir::home().filePath("VT-4400 settings.vt4400"));
    QCOMPARE(dialog.asked[0].filters, QStringList{"Settings files (*.vt4400)"});

    QVERIFY(QDir().mkpath(path("cards")));
    dialog.path = path("cards/first.vt4400");
    choose(*m_page, "SaveSettingsAs1");
    dialog.path.clear();
    choose(*m_page, "OpenSettings1");
    QCOMPARE(dialog.asked.last().kind, Dialogs::FileRequest::Open);
    QCOMPARE(dialog.asked.last().start, path("cards"));
    QCOMPARE(dialog.asked.last().filters, QStringList({"Settings files (*.vt4400)", "All files (*)"}));
    // Saving again proposes the file last saved; its sheet goes beside it, under its name.
    choose(*m_page, "SaveSettingsAs1");
    QCOMPARE(dialog.asked.last().start, path("cards/first.vt4400"));
    choose(*m_page, "ExportJumperSheet1");
    QCOMPARE(dialog.asked.last().start, path("cards/first.pdf"));
    QCOMPARE(boxes.captionedTexts(), QStringList());

    // A fresh page proposes the card's name for both, in the folder of the run.
    auto page = freshPage();
    choose(*page, "ExportJumperSheet1");
    QCOMPARE(dialog.asked.last().start, QDir::home().filePath("VT-4400 jumper sheet.pdf"));
}

void TestSettingsFiles::theDocumentedExampleOpens()
{
    const QString example = QFINDTESTDATA("../docs/example.vt4400");
    QVERIFY(!example.isEmpty());
    BoxRecorder boxes;
    QVERIFY(m_page->openSettingsFile(example));
    QCOMPARE(boxes.captionedTexts(), QStringList());
    auto expected = freshPage();
    UserSettings{"2A0", 7, 2, "1100", 1}.makeOn(*expected);
    QCOMPARE(pageState(*m_page), pageState(*expected));
}

// Files name list entries by their text and the page picks them by index: a list of the
// layout edited without the file's table would open and save settings wrongly.
void TestSettingsFiles::theFileNamesEntriesAsThePagesListsDo()
{
    QCOMPARE(control<TComboBox>(*m_page, "IRQCombo")->items(), irqEntries());
    QCOMPARE(control<TComboBox>(*m_page, "RangeCombo")->items(), rangeEntries());
    QCOMPARE(control<TComboBox>(*m_page, "X12Combo")->items(), x12Entries());
}

// Qt's own file dialog would keep its history and last folder in the user's settings.
void TestSettingsFiles::theFileDialogKeepsNothingBetweenRuns()
{
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    QVERIFY(config.startsWith(QDir::tempPath()));
    {
        QFileDialog dialog(m_page.get(), QStringLiteral("Open Settings"), m_dir->path());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.selectFile(path("card.vt4400"));
    }
    QCOMPARE(QDir(config).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

void TestSettingsFiles::theMenuKeysWorkFromAPopup_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("asked");
    QTest::newRow("Ctrl+O") << int(Qt::Key_O) << "Open Settings";
    QTest::newRow("Ctrl+S") << int(Qt::Key_S) << "Save Settings As";
    QTest::newRow("Ctrl+P") << int(Qt::Key_P) << "printer";
}

void TestSettingsFiles::theMenuKeysWorkFromAPopup()
{
    QFETCH(int, key);
    QFETCH(QString, asked);
    m_page->showAsDesigned();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // The settings are made in the popups: the keys work there, not only on the page.
    auto* ring = control<TBoardHighlight>(*m_page, "IRQHighlightLo");
    ring->Click();
    QVERIFY(ring->popup());
    QTRY_VERIFY(ring->popup()->isActiveWindow());
    FileDialogAnswers dialog;
    QStringList askedFor;
    {
        const SeamGuard printSeam = Dialogs::setPrintHandler([&askedFor](QPrinter&) {
            askedFor << QStringLiteral("printer");
            return false;
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::ControlModifier);
    }
    for (const Dialogs::FileRequest& request : dialog.asked)
        askedFor << request.caption;
    QCOMPARE(askedFor, QStringList{asked});
}

int main(int argc, char** argv)
{
    // An empty configuration folder of the test's own, to see what is written there.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // The page hands its first idle moment to the program's application object.
    TApplication app(argc, argv);
    TestSettingsFiles test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingsfiles.moc"
