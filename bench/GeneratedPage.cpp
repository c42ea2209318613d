#include "GeneratedPage.h"

#include "tools/JpegWriter.h"
#include "tools/Photo.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <vector>

namespace GeneratedPage {

namespace {

// One `object ... end` block: its lines [first, last] and what it is.
struct Block
{
    qsizetype first = 0;
    qsizetype last = 0;
    QString name;
    QString type;
    qsizetype indent = 0;
};

const QRegularExpression kObject(QStringLiteral("^(\\s*)object\\s+(\\w+)\\s*:\\s*(\\w+)\\s*$"));

qsizetype indentOf(const QString& line)
{
    qsizetype i = 0;
    while (i < line.size() && line.at(i) == u' ')
        ++i;
    return i;
}

std::vector<Block> blocksOf(const QStringList& lines)
{
    std::vector<Block> blocks, open;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch object = kObject.match(lines[i]);
        if (object.hasMatch()) {
            open.push_back({i, -1, object.captured(2), object.captured(3), object.capturedLength(1)});
        } else if (lines[i].trimmed() == QLatin1String("end")) {
            if (open.empty() || open.back().indent != indentOf(lines[i]))
                throw std::runtime_error("unmatched end on line " + std::to_string(i + 1));
            open.back().last = i;
            blocks.push_back(open.back());
            open.pop_back();
        }
    }
    if (!open.empty())
        throw std::runtime_error("object " + open.back().name.toStdString() + " has no end");
    return blocks;
}

// Every name made in the block gets the copy's suffix wherever the text names it.
QStringList renamed(QStringList lines, const QStringList& names, int copy)
{
    const QString suffix = QLatin1Char('_') + QString::number(copy);
    for (const QString& name : names) {
        const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(name));
        for (QString& line : lines)
            line.replace(word, name + suffix);
    }
    return lines;
}

// Titles of rings and popups name the copy too, so each copy is an area of its own.
QStringList retitled(QStringList lines, int copy)
{
    static const QRegularExpression title(QStringLiteral("^(\\s*Title\\s*=\\s*\")(.*)(\")\\s*$"));
    for (QString& line : lines)
        line.replace(title, QStringLiteral("\\1\\2 %1\\3").arg(copy));
    return lines;
}

int field(const QStringList& lines, const char* key)
{
    const QRegularExpression pattern(QStringLiteral("^\\s*%1\\s*=\\s*(-?\\d+)\\s*$").arg(QLatin1String(key)));
    for (const QString& line : lines)
        if (const auto match = pattern.match(line); match.hasMatch())
            return match.captured(1).toInt();
    throw std::runtime_error(std::string("a ring without ") + key);
}

QStringList withBounds(QStringList lines, int left, int top, int width, int height)
{
    for (const auto& [key, value] : {std::pair{"Left", left}, {"Top", top}, {"Width", width}, {"Height", height}}) {
        const QRegularExpression pattern(QStringLiteral("^(\\s*%1\\s*=\\s*)-?\\d+\\s*$").arg(QLatin1String(key)));
        for (QString& line : lines)
            line.replace(pattern, QStringLiteral("\\1%1").arg(value));
    }
    return lines;
}

QStringList linesOf(const QStringList& lines, const Block& block)
{
    return lines.mid(block.first, block.last - block.first + 1);
}

} // namespace

QString multiply(const QString& layout, int copies, const QString& photograph)
{
    QString text = layout;
    text.replace(QRegularExpression(QStringLiteral("(\\n\\s*Picture\\s*=\\s*\")[^\"]*\"")),
                 QStringLiteral("\\1%1\"").arg(photograph));
    const QStringList lines = text.split(u'\n');
    const std::vector<Block> blocks = blocksOf(lines);

    // Names made inside each panel, so that a copy renames its children and the rings' links.
    std::vector<Block> panels;
    QStringList panelNames;
    std::vector<QStringList> madeInPanel;
    for (const Block& block : blocks)
        if (block.type == QLatin1String("TRadioPanel")) {
            QStringList made;
            for (const Block& inner : blocks)
                if (inner.first >= block.first && inner.last <= block.last)
                    made.append(inner.name);
            panels.push_back(block);
            madeInPanel.push_back(made);
            panelNames.append(made);
        }
    if (panels.empty())
        throw std::runtime_error("the layout has no panels");

    const int grid = int(std::ceil(std::sqrt(double(copies)) - 1e-9));
    QStringList out;
    for (qsizetype i = 0; i < lines.size();) {
        const auto ring = std::find_if(blocks.begin(), blocks.end(), [&](const Block& b) {
            return b.first == i && b.type == QLatin1String("TBoardHighlight");
        });
        if (ring != blocks.end() && copies > 1) {
            const QStringList original = linesOf(lines, *ring);
            const int left = field(original, "Left"), top = field(original, "Top");
            const int width = field(original, "Width"), height = field(original, "Height");
            for (int copy = 1; copy <= copies; ++copy) {
                const int column = (copy - 1) % grid, row = (copy - 1) / grid;
                const int x0 = left + width * column / grid, x1 = left + width * (column + 1) / grid;
                const int y0 = top + height * row / grid, y1 = top + height * (row + 1) / grid;
                QStringList cell = withBounds(original, x0, y0, x1 - x0, y1 - y0);
                if (copy > 1)
                    cell = retitled(renamed(cell, panelNames + QStringList{ring->name}, copy), copy);
                out.append(cell);
                out.append(QString());
            }
            i = ring->last + 1;
            continue;
        }
        out.append(lines[i]);
        if (i == panels.back().last) {
            for (int copy = 2; copy <= copies; ++copy)
                for (std::size_t p = 0; p < panels.size(); ++p) {
                    out.append(QString());
                    out.append(renamed(linesOf(lines, panels[p]), madeInPanel[p], copy));
                }
        }
        ++i;
    }
    return out.join(u'\n');
}

QByteArray photograph(const QImage& original, qsizetype originalBytes, int width)
{
    const int height = int(std::lround(double(width) * original.height() / original.width()));
    QImage image = original.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGB32);
    std::mt19937 rng(4400u + unsigned(width));
    photo::sensorNoise(image, rng, 3.0);
    const double target = double(originalBytes) * width * height / (double(original.width()) * original.height());
    // The size grows with the quality: halve the range of qualities towards the target.
    int low = 20, high = 98;
    QByteArray best;
    while (low <= high) {
        const int quality = (low + high) / 2;
        QByteArray candidate = encodeProgressiveJpeg(image, quality);
        if (best.isEmpty() || std::abs(double(candidate.size()) - target) < std::abs(double(best.size()) - target))
            best = candidate;
        if (double(candidate.size()) < target)
            low = quality + 1;
        else
            high = quality - 1;
    }
    return best;
}

} // namespace GeneratedPage
