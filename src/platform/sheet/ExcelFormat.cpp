/*
 * Translates the grid's display formats into spreadsheet number formats. excelFormat picks the
 * translation by the column's kind and fills in a default where an amount or date column has no
 * format. Number formats are cut into sections, and each is taken apart into prefix, placeholders
 * and suffix and rebuilt; date formats are rewritten in one pass from left to right. Literal
 * letters are put in double quotes so that the spreadsheet does not read them as codes.
 */
#include "ExcelFormat.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace norva::sheet {

namespace {

constexpr std::string_view defaultMoneyFormat = ",0.00";
constexpr std::string_view defaultDateFormat = "dd/mm/yyyy";

// Empty text gives nothing, so no stray pair of quotes appears. Double quotes inside the text are
// dropped, as one would end the literal early.
std::string quoted(const std::string& literal)
{
    if (literal.empty())
        return {};
    std::string text = "\"";
    for (char c : literal)
        if (c != '"')
            text += c;
    return text + "\"";
}

// Splits at each ';' outside quotes, so "0;'a;b'" gives "0" and "'a;b'". An empty format gives one
// empty part. The parts are views into the argument's text and must not outlive it.
std::vector<std::string_view> sections(std::string_view format)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            parts.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(format.substr(start));
    return parts;
}

// The integer placeholders with thousands separators: as many '0' as the grid demanded,
// grouped the way the spreadsheet recognises ("#,##0", "#,#00").
std::string groupedInteger(const std::string& placeholders)
{
    const auto zeros =
        static_cast<std::size_t>(std::count(placeholders.begin(), placeholders.end(), '0'));
    // At least one '0' keeps a zero visible, and a separator needs at least four places to appear.
    // "0" becomes "###0" and then "#,##0"; "00000" becomes "00,000".
    const std::size_t required = std::max<std::size_t>(zeros, 1);
    const std::size_t width = std::max<std::size_t>(required, 4);
    std::string digits(width - required, '#');
    digits.append(required, '0');
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const std::size_t fromRight = digits.size() - i;
        if (i > 0 && fromRight % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text;
}

// Text before the first placeholder goes to the prefix and text after it to the suffix. The first
// suffix character closes the number, so in "0 x 0" the second zero is plain text.
std::string numberSection(std::string_view section)
{
    std::string prefix;
    std::string suffix;
    std::string integer;
    std::string fraction;
    std::string exponent;
    bool inNumber = false;
    bool afterPoint = false;
    bool grouping = false;
    bool numberDone = false;

    auto literal = [&](char c) {
        if (inNumber || numberDone) {
            numberDone = true;
            suffix += c;
        } else {
            prefix += c;
        }
    };

    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '"' || c == '\'') {
            const std::size_t close = section.find(c, i + 1);
            const std::size_t end = close == std::string_view::npos ? section.size() : close;
            // Quoted characters bypass the tests below, so a quoted 0 or comma stays text. Without
            // a closing quote the rest of the section is literal.
            for (std::size_t j = i + 1; j < end; ++j)
                literal(section[j]);
            i = end;
            continue;
        }
        const bool placeholder = c == '0' || c == '#';
        if (!numberDone && (placeholder || c == '.' || c == ',')) {
            inNumber = true;
            // A comma only switches grouping on; its place is not kept, as groupedInteger sets the
            // separators anew.
            if (c == ',')
                grouping = true;
            else if (c == '.')
                afterPoint = true;
            else if (afterPoint)
                fraction += c;
            else
                integer += c;
            continue;
        }
        // The E starts an exponent only while the number is still open and a sign follows;
        // otherwise it is literal text. The inner loop stops one past the last placeholder, so the
        // index steps back for the outer loop's increment.
        if (inNumber && !numberDone && (c == 'E' || c == 'e') && i + 1 < section.size() &&
            (section[i + 1] == '+' || section[i + 1] == '-')) {
            exponent = std::string("E") + section[i + 1];
            i += 2;
            while (i < section.size() && (section[i] == '0' || section[i] == '#'))
                exponent += section[i++];
            --i;
            continue;
        }
        literal(c);
    }

    std::string number;
    if (inNumber) {
        // Without an integer placeholder a '0' stands in, so ".00" becomes "0.00". A point with no
        // decimals after it is dropped.
        if (grouping)
            number = groupedInteger(integer);
        else
            number = integer.empty() ? "0" : integer;
        if (afterPoint && !fraction.empty())
            number += "." + fraction;
        number += exponent;
    }
    return quoted(prefix) + number + quoted(suffix);
}

// The word must be in lower case, since only the text is lowered, and the position must not exceed
// the text's length, or the unsigned subtraction would wrap.
bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view word)
{
    if (text.size() - at < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i])
            return false;
    return true;
}

} // namespace

std::string excelNumberFormat(std::string_view gridFormat)
{
    const auto parts = sections(gridFormat);
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            text += ';';
        text += numberSection(parts[i]);
    }
    return text;
}

std::string excelDateFormat(std::string_view gridFormat)
{
    std::string text;
    std::size_t i = 0;
    // Longer codes are tested before single letters: otherwise the m's of "am/pm" would be copied
    // as months and "ddddd" as five separate d's.
    while (i < gridFormat.size()) {
        const char c = gridFormat[i];
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c == '"' || c == '\'') {
            const std::size_t close = gridFormat.find(c, i + 1);
            const std::size_t end = close == std::string_view::npos ? gridFormat.size() : close;
            text += quoted(std::string(gridFormat.substr(i + 1, end - i - 1)));
            i = end + 1;
        } else if (startsWithNoCase(gridFormat, i, "am/pm") ||
                   startsWithNoCase(gridFormat, i, "ampm")) {
            text += "AM/PM";
            i += startsWithNoCase(gridFormat, i, "ampm") ? 4 : 5;
        } else if (startsWithNoCase(gridFormat, i, "ddddd")) {
            // Short date (and long date, six d's) of the process-wide settings.
            text += "dd/mm/yyyy";
            while (i < gridFormat.size() &&
                   std::tolower(static_cast<unsigned char>(gridFormat[i])) == 'd')
                ++i;
        } else if (lower == 'c') {
            text += "dd/mm/yyyy hh:mm:ss";
            ++i;
        } else if (lower == 'n') {
            // Minutes are 'n' in the grid's notation; the spreadsheet knows them as 'm' after
            // an hour.
            text += 'm';
            ++i;
        } else if (lower == 'z') {
            // Each z becomes one 0, so "ss.zzz" turns into "ss.000".
            text += '0';
            ++i;
        } else if (lower == 't') {
            text += startsWithNoCase(gridFormat, i, "tt") ? "hh:mm:ss" : "hh:mm";
            i += startsWithNoCase(gridFormat, i, "tt") ? 2 : 1;
        } else if (std::string_view("dmyhs").find(lower) != std::string_view::npos) {
            text += lower;
            ++i;
        } else if (std::string_view("/:-. ,()").find(c) != std::string_view::npos) {
            text += c;
            ++i;
        } else {
            text += quoted(std::string(1, c));
            ++i;
        }
    }
    return text;
}

std::string excelFormat(const Column& column)
{
    switch (column.kind) {
    case ColumnKind::Text:
        // A format set on a text column is ignored. biffWorkbook compares with this very word to
        // use the built-in format 0.
        return "General";
    case ColumnKind::Number:
        return column.format.empty() ? "General" : excelNumberFormat(column.format);
    case ColumnKind::Money:
        return excelNumberFormat(column.format.empty() ? defaultMoneyFormat : column.format);
    case ColumnKind::Date:
        return excelDateFormat(column.format.empty() ? defaultDateFormat : column.format);
    }
    return "General";
}

} // namespace norva::sheet
