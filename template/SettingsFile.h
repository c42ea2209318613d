#pragma once
// Settings files: a card's five settings as a small, versioned JSON document that names the
// card (docs/settings-file.md). Reading checks the whole file before it answers, so a bad file
// is refused as a whole; saving replaces a file only once the new one is complete.

#include "CardSettings.h"

#include <QByteArray>
#include <QString>

#include <variant>

// The format this program writes, and the one version of it that it reads.
inline const QString kSettingsFormat = QStringLiteral("jumper-settings");
constexpr int kSettingsVersion = 1;
// What settings files end in, without the dot.
inline const QString kSettingsSuffix = QStringLiteral("vt4400");
// A settings file takes a few hundred bytes; a much larger file is not one.
constexpr qint64 kSettingsSizeLimit = 64 * 1024;

// The file's text for the settings of the named card.
QByteArray formatSettings(const CardSettings& settings, const QString& card);

// The settings that a file's bytes hold for the named card, or the fault in a few words that
// follow "Cannot open ...: ".
std::variant<CardSettings, QString> parseSettings(const QByteArray& bytes, const QString& card);

// Reads and checks a settings file: the settings, or one message naming the file and the fault.
std::variant<CardSettings, QString> readSettingsFile(const QString& path, const QString& card);

// Saves the settings; empty on success, else one message naming the file and the fault.
QString writeSettingsFile(const QString& path, const CardSettings& settings, const QString& card);
