#include "SheetCommand.h"

#include "JumperSheet.h"
#include "MainForm.h"
#include "PageSettings.h"
#include "SettingsFile.h"
#include "SheetOutput.h"

#include <QDate>

#include <cstdio>
#include <exception>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    return 1;
}

} // namespace

int writeSheetAndExit(const QString& sheetFile, const QString& settingsFile)
{
    TMainForm form;
    try {
        form.loadLayout();
    } catch (const std::exception& error) {
        return fail(QString::fromUtf8(error.what()));
    }
    PageSettings page(form);
    if (!settingsFile.isEmpty()) {
        const auto read = readSettingsFile(settingsFile, page.cardName());
        if (const auto* error = std::get_if<QString>(&read))
            return fail(*error);
        page.apply(std::get<CardSettings>(read));
    }
    const auto settings = page.read();
    if (const auto* error = std::get_if<QString>(&settings))
        return fail(*error);
    const JumperSheet sheet(form, std::get<CardSettings>(settings), QDate::currentDate());
    const QString error = exportJumperSheet(sheet, sheetFile);
    return error.isEmpty() ? 0 : fail(error);
}
