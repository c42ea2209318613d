#pragma once
// What the File menu's settings and sheet items do: ask for a file or a printer, read or set
// the page, and say in one message what failed. The dialogs start in the folder last used,
// which is kept for this run only.

#include "PageSettings.h"

#include <QString>

#include <optional>

class QWidget;

class SettingsActions
{
public:
    // `window` is the main window with its page built.
    explicit SettingsActions(QWidget& window);

    void openSettings();
    // Applies the settings file to the page, or shows why not and leaves the page as it was.
    bool openSettingsFile(const QString& path);
    void saveSettingsAs();
    void exportJumperSheet();
    void printJumperSheet();

private:
    // The page's settings, or nothing once the reason has been shown.
    std::optional<CardSettings> pageSettings(const QString& caption) const;
    QString proposedName(const QString& fileName) const;
    void remember(const QString& path);

    QWidget& m_window;
    PageSettings m_page;
    QString m_folder;       // where the dialogs start
    QString m_settingsFile; // the settings file last opened or saved, proposed for saving
};
