#include "SettingsActions.h"

#include "JumperSheet.h"
#include "SettingsFile.h"
#include "SheetOutput.h"
#include "toolkit/Dialogs.h"
#include "toolkit/MessageBox.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QWidget>

namespace {

const QString kOpenCaption = QStringLiteral("Open Settings");
const QString kSaveCaption = QStringLiteral("Save Settings As");
const QString kExportCaption = QStringLiteral("Export Jumper Sheet");
const QString kPrintCaption = QStringLiteral("Print Jumper Sheet");

QString settingsFilter() { return QStringLiteral("Settings files (*.%1)").arg(kSettingsSuffix); }

// On top: a file named on the command line is refused while the help window opens.
void showError(const QString& text, const QString& caption)
{
    MessageBox::show(text, caption,
                     MessageBox::MB_OK | MessageBox::MB_ICONERROR | MessageBox::MB_SETFOREGROUND
                         | MessageBox::MB_TOPMOST);
}

} // namespace

SettingsActions::SettingsActions(QWidget& window) : m_window(window), m_page(window), m_folder(QDir::homePath()) {}

void SettingsActions::openSettings()
{
    const QStringList filters = {settingsFilter(), QStringLiteral("All files (*)")};
    const Dialogs::FileAnswer answer = Dialogs::askFile(&m_window,
                                                        {Dialogs::FileRequest::Open, kOpenCaption, m_folder, filters});
    if (!answer.path.isEmpty())
        openSettingsFile(answer.path);
}

bool SettingsActions::openSettingsFile(const QString& path)
{
    remember(path);
    const auto read = readSettingsFile(path, m_page.cardName());
    if (const auto* error = std::get_if<QString>(&read)) {
        showError(*error, kOpenCaption);
        return false;
    }
    m_page.apply(std::get<CardSettings>(read));
    m_settingsFile = QFileInfo(path).absoluteFilePath();
    return true;
}

void SettingsActions::saveSettingsAs()
{
    const std::optional<CardSettings> settings = pageSettings(kSaveCaption);
    if (!settings)
        return;
    const QString start = !m_settingsFile.isEmpty()
                              ? m_settingsFile
                              : proposedName(QStringLiteral("%1 settings.%2").arg(m_page.cardName(), kSettingsSuffix));
    const Dialogs::FileAnswer answer = Dialogs::askFile(
        &m_window, {Dialogs::FileRequest::Save, kSaveCaption, start, {settingsFilter()}});
    if (answer.path.isEmpty())
        return;
    remember(answer.path);
    const QString error = writeSettingsFile(answer.path, *settings, m_page.cardName());
    if (!error.isEmpty()) {
        showError(error, kSaveCaption);
        return;
    }
    m_settingsFile = QFileInfo(answer.path).absoluteFilePath();
}

void SettingsActions::exportJumperSheet()
{
    const std::optional<CardSettings> settings = pageSettings(kExportCaption);
    if (!settings)
        return;
    // The sheet of a settings file is proposed under that file's name.
    const QString start = proposedName(m_settingsFile.isEmpty()
                                           ? QStringLiteral("%1 jumper sheet.pdf").arg(m_page.cardName())
                                           : QFileInfo(m_settingsFile).completeBaseName() + QStringLiteral(".pdf"));
    const QStringList filters = {QStringLiteral("PDF document (*.pdf)"), QStringLiteral("PNG picture (*.png)"),
                                 QStringLiteral("SVG drawing (*.svg)")};
    const Dialogs::FileAnswer answer = Dialogs::askFile(&m_window,
                                                        {Dialogs::FileRequest::Save, kExportCaption, start, filters});
    if (answer.path.isEmpty())
        return;
    remember(answer.path);
    const QString error = ::exportJumperSheet(JumperSheet(m_window, *settings, QDate::currentDate()), answer.path);
    if (!error.isEmpty())
        showError(error, kExportCaption);
}

void SettingsActions::printJumperSheet()
{
    const std::optional<CardSettings> settings = pageSettings(kPrintCaption);
    if (!settings)
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (!Dialogs::askPrinter(&m_window, printer))
        return;
    const QString error = ::printJumperSheet(JumperSheet(m_window, *settings, QDate::currentDate()), printer);
    if (!error.isEmpty())
        showError(error, kPrintCaption);
}

std::optional<CardSettings> SettingsActions::pageSettings(const QString& caption) const
{
    auto read = m_page.read();
    if (const auto* error = std::get_if<QString>(&read)) {
        showError(*error, caption);
        return std::nullopt;
    }
    return std::get<CardSettings>(read);
}

QString SettingsActions::proposedName(const QString& fileName) const { return QDir(m_folder).filePath(fileName); }

// The folder of the file chosen last; the next dialog starts there.
void SettingsActions::remember(const QString& path) { m_folder = QFileInfo(path).absolutePath(); }
