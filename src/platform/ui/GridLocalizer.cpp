/*
 * Reads a translation file and puts the texts of one of its sections into GridTexts. load decodes
 * the bytes, parse splits the text into sections in file order, and the language index picks a
 * section by position, not by name. GridTexts is touched only after the file was read and the
 * index checked, so a failed load leaves its texts as they were. Keys the chosen section lacks
 * also keep their present text.
 */
#include "GridLocalizer.h"

#include "GridTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <array>
#include <vector>

namespace norva::ui {

namespace {

// 4194304 bytes; load refuses a larger file before reading it into memory.
constexpr qint64 maximumFileSize = 4 * 1024 * 1024;

// Bytes 0x80-0x9F of Windows-1252; the other bytes are their Latin-1 code points.
constexpr std::array<char16_t, 32> windows1252High{
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

QString decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // A byte order mark left in the text would keep the first line from starting with '[', and
    // parse would lose that section.
    if (!utf8.hasError())
        return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
    text.clear();
    text.reserve(bytes.size());
    for (char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        // Byte 0x80 takes entry 0 of the table, U+20AC; byte 0xE7 lies outside the range and
        // becomes U+00E7 directly.
        text += b >= 0x80 && b < 0xA0 ? QChar(windows1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

struct Section
{
    QString name;
    std::vector<std::pair<QString, QString>> entries;
};

std::vector<Section> parse(const QString& text)
{
    std::vector<Section> sections;
    for (QString line : text.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            sections.push_back({line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // Skips lines without '=', with nothing before it, or ahead of the first section, where
        // back() would have no element.
        if (equals <= 0 || sections.empty())
            continue;
        QString value = line.mid(equals + 1).trimmed();
        // The quotes come off after trimming, so blanks inside them are kept. The size check stops
        // a lone quote from counting as both ends.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        sections.back().entries.emplace_back(line.left(equals).trimmed(), value);
    }
    return sections;
}

} // namespace

bool GridLocalizer::load(const QString& path, int languageIndex)
{
    QFile file(path);
    if (!file.exists() || file.size() > maximumFileSize || !file.open(QIODevice::ReadOnly))
        return false;
    const auto sections = parse(decode(file.readAll()));
    if (languageIndex < 0 || static_cast<std::size_t>(languageIndex) >= sections.size())
        return false;
    // Entries are applied in file order, so the last of a repeated key wins.
    for (const auto& [key, value] : sections[static_cast<std::size_t>(languageIndex)].entries)
        if (const auto id = GridTexts::fromKey(key))
            GridTexts::setText(*id, value);
    return true;
}

bool GridLocalizer::loadFromApplicationFolder()
{
    if (!QCoreApplication::instance())
        return false;
    return load(QDir(QCoreApplication::applicationDirPath()).filePath(fileName), 1);
}

} // namespace norva::ui
