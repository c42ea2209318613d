#include "SettingsFile.h"

#include "CardRules.h"
#include "toolkit/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

#include <optional>

namespace {

// The file's entries, in the order they are written.
const QString kFormatKey = QStringLiteral("format");
const QString kVersionKey = QStringLiteral("version");
const QString kCardKey = QStringLiteral("card");
const QString kBaseKey = QStringLiteral("baseAddress");
const QString kIrqKey = QStringLiteral("irq");
const QString kRangeKey = QStringLiteral("dacRange");
const QString kInvertKey = QStringLiteral("invertedBits");
const QString kX12Key = QStringLiteral("twelveVoltSource");
const QStringList kKeys = {kFormatKey, kVersionKey, kCardKey, kBaseKey, kIrqKey, kRangeKey, kInvertKey, kX12Key};

// One JSON value as text, escaped by Qt's writer: the document is written entry by entry so
// that its entries keep their order (a JSON object of Qt's would sort them). A list's items
// are parted by a comma and a blank, as people write them.
QByteArray jsonText(const QJsonValue& value)
{
    if (value.isArray()) {
        QByteArrayList items;
        for (const QJsonValue item : value.toArray())
            items << jsonText(item);
        return '[' + items.join(", ") + ']';
    }
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

QJsonValue entryValue(const QStringList& entries, std::optional<int> entry)
{
    return entry ? QJsonValue(entries.value(*entry)) : QJsonValue(QJsonValue::Null);
}

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// A fault found while checking; the first one ends the check.
struct Fault
{
    QString text;
};

QJsonValue required(const QJsonObject& object, const QString& key)
{
    if (!object.contains(key))
        throw Fault{QStringLiteral("the file lacks the %1 entry").arg(quoted(key))};
    return object.value(key);
}

// A list entry by its text; null for a list the user never chose from.
std::optional<int> readEntry(const QJsonObject& object, const QString& key, const QStringList& entries)
{
    const QJsonValue value = required(object, key);
    if (value.isNull())
        return std::nullopt;
    const qsizetype index = value.isString() ? entries.indexOf(value.toString()) : -1;
    if (index < 0) {
        const QString given = value.isString() ? quoted(value.toString()) : QStringLiteral("not a text");
        throw Fault{QStringLiteral("%1 is %2, which is none of %3 or null")
                        .arg(quoted(key), given, quoted(entries.join(QStringLiteral("\", \""))))};
    }
    return int(index);
}

std::array<bool, 4> readInversion(const QJsonObject& object)
{
    const QJsonValue value = required(object, kInvertKey);
    const QString wanted = QStringLiteral("a list of the bit numbers 1, 2, 5 and 6");
    if (!value.isArray())
        throw Fault{QStringLiteral("%1 is not %2").arg(quoted(kInvertKey), wanted)};
    std::array<bool, 4> inverted{};
    for (const QJsonValue bit : value.toArray()) {
        const auto found = std::find(kInvertibleBits.begin(), kInvertibleBits.end(), bit.toInteger(-1));
        if (!bit.isDouble() || found == kInvertibleBits.end())
            throw Fault{QStringLiteral("%1 holds %2; it must be %3")
                            .arg(quoted(kInvertKey), QString::fromUtf8(jsonText(bit)), wanted)};
        bool& slot = inverted[std::size_t(found - kInvertibleBits.begin())];
        if (slot)
            throw Fault{QStringLiteral("%1 names bit %2 twice").arg(quoted(kInvertKey)).arg(*found)};
        slot = true;
    }
    return inverted;
}

// Whether this is a settings file at all, of a version this program reads, for this card.
void checkKind(const QJsonObject& object, const QString& card)
{
    if (object.value(kFormatKey) != QJsonValue(kSettingsFormat))
        throw Fault{
            QStringLiteral("the file is not a settings file (it has no \"format\": \"%1\")").arg(kSettingsFormat)};
    const QJsonValue version = required(object, kVersionKey);
    const qint64 number = version.toInteger(-1);
    if (!version.isDouble() || number < 1)
        throw Fault{
            QStringLiteral("its \"version\" %1 is no version of the format").arg(QString::fromUtf8(jsonText(version)))};
    if (number > kSettingsVersion)
        throw Fault{QStringLiteral("it was written in a newer version of the format (%1) than this program reads (%2)")
                        .arg(number)
                        .arg(kSettingsVersion)};
    const QJsonValue named = required(object, kCardKey);
    if (named != QJsonValue(card)) {
        const QString other = named.isString() ? QStringLiteral("the ") + named.toString()
                                               : QStringLiteral("no named card");
        throw Fault{QStringLiteral("it holds settings for %1, not for the %2").arg(other, card)};
    }
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!kKeys.contains(it.key()))
            throw Fault{QStringLiteral("it has an unknown entry %1").arg(quoted(it.key()))};
}

CardSettings readSettings(const QJsonObject& object)
{
    CardSettings settings;
    const QJsonValue base = required(object, kBaseKey);
    if (!base.isString() || !CardRules::parseBaseAddress(base.toString()))
        throw Fault{QStringLiteral("the base address %1 is not one to eight hexadecimal digits")
                        .arg(base.isString() ? quoted(base.toString()) : QString::fromUtf8(jsonText(base)))};
    settings.baseAddress = base.toString();
    settings.irqEntry = readEntry(object, kIrqKey, irqEntries());
    settings.rangeEntry = readEntry(object, kRangeKey, rangeEntries());
    settings.inverted = readInversion(object);
    settings.x12Entry = readEntry(object, kX12Key, x12Entries());
    return settings;
}

// Bytes that are not UTF-8 cannot be JSON text.
bool isUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder(bytes);
    return !decoder.hasError();
}

QString nativePath(const QString& path) { return QDir::toNativeSeparators(path); }

} // namespace

QByteArray formatSettings(const CardSettings& settings, const QString& card)
{
    QJsonArray inverted;
    for (std::size_t i = 0; i < kInvertibleBits.size(); ++i)
        if (settings.inverted[i])
            inverted.append(kInvertibleBits[i]);
    const QJsonValue values[] = {kSettingsFormat,
                                 kSettingsVersion,
                                 card,
                                 settings.baseAddress,
                                 entryValue(irqEntries(), settings.irqEntry),
                                 entryValue(rangeEntries(), settings.rangeEntry),
                                 inverted,
                                 entryValue(x12Entries(), settings.x12Entry)};
    QByteArray text = "{\n";
    for (qsizetype i = 0; i < kKeys.size(); ++i) {
        text += "    " + jsonText(kKeys[i]) + ": " + jsonText(values[i]);
        text += i + 1 < kKeys.size() ? ",\n" : "\n";
    }
    return text + "}\n";
}

std::variant<CardSettings, QString> parseSettings(const QByteArray& bytes, const QString& card)
{
    if (bytes.size() > kSettingsSizeLimit)
        return QStringLiteral("the file is too large for a settings file (over %1 KiB)").arg(kSettingsSizeLimit / 1024);
    // Editors on some systems start UTF-8 text with a byte-order mark; JSON has none.
    const QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    if (text.trimmed().isEmpty())
        return QStringLiteral("the file is empty");
    if (!isUtf8(text))
        return QStringLiteral("the file is not UTF-8 text");
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        // An error past the last character that is not blank: the text stops before the
        // document does.
        qsizetype end = text.size();
        while (end > 0 && QChar::isSpace(uchar(text[end - 1])))
            --end;
        if (error.offset >= end)
            return QStringLiteral("the file is cut short (%1 at its end)").arg(error.errorString());
        const qsizetype line = text.left(error.offset).count('\n') + 1;
        return QStringLiteral("the file is not valid JSON (%1 on line %2)").arg(error.errorString()).arg(line);
    }
    if (!document.isObject())
        return QStringLiteral("the file is not a settings file (it holds no JSON object)");
    try {
        checkKind(document.object(), card);
        return readSettings(document.object());
    } catch (const Fault& fault) {
        return fault.text;
    }
}

std::variant<CardSettings, QString> readSettingsFile(const QString& path, const QString& card)
{
    const auto refused = [&path](const QString& fault) {
        return QStringLiteral("Cannot open the settings file \"%1\": %2.").arg(nativePath(path), fault);
    };
    const QFileInfo info(path);
    if (!info.exists())
        return refused(QStringLiteral("there is no such file"));
    if (info.isDir())
        return refused(QStringLiteral("it is a folder"));
    // A device or a pipe could be read for ever.
    if (!info.isFile())
        return refused(QStringLiteral("it is not a regular file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(QStringLiteral("it cannot be read (%1)").arg(file.errorString()));
    // One byte past the limit tells a file that is too large without reading all of it.
    const QByteArray bytes = file.read(kSettingsSizeLimit + 1);
    if (file.error() != QFileDevice::NoError)
        return refused(QStringLiteral("it cannot be read (%1)").arg(file.errorString()));
    auto result = parseSettings(bytes, card);
    if (auto* fault = std::get_if<QString>(&result))
        return refused(*fault);
    return result;
}

QString writeSettingsFile(const QString& path, const CardSettings& settings, const QString& card)
{
    const QByteArray text = formatSettings(settings, card);
    const QString error = saveFile(path, [&text](QIODevice& device) { return device.write(text) == text.size(); });
    if (error.isEmpty())
        return error;
    return QStringLiteral("Cannot save the settings file \"%1\": %2. A file of that name is left as it was.")
        .arg(nativePath(path), error);
}
