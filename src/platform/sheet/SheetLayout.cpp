/*
 * Works out a worksheet name Excel accepts and a width in characters for each column. columnWidths
 * takes the larger of the caption's width and those of the measured cells, which cellWidth
 * estimates by type, and then clamps the result.
 */
#include "SheetLayout.h"

#include "SheetText.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace norva::sheet {

namespace {

constexpr std::size_t measuredRows = 2000;
constexpr double minimumWidth = 8;
constexpr double maximumWidth = 60;

double numberWidth(double value)
{
    const double magnitude = std::fabs(value);
    // Below 1 the logarithm would be negative, or infinite for 0, so one digit is assumed. 1234567
    // has 7 digits and 2 separators, which makes 7 + 2 + 5 = 14.
    const double digits = magnitude < 1 ? 1 : std::floor(std::log10(magnitude)) + 1;
    // Thousands separators, sign, decimals and a margin.
    return digits + std::floor((digits - 1) / 3) + 5;
}

double cellWidth(const Cell& cell)
{
    return std::visit(
        [](const auto& value) -> double {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::string>) {
                const auto firstLine = std::string_view(value).substr(0, value.find('\n'));
                return static_cast<double>(characterCount(firstLine)) + 1;
            } else if constexpr (std::is_same_v<T, double>) {
                return numberWidth(value);
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return numberWidth(static_cast<double>(value));
            } else if constexpr (std::is_same_v<T, Decimal>) {
                return numberWidth(value.toDouble());
            } else if constexpr (std::is_same_v<T, DateTime>) {
                return 20;
            } else if constexpr (std::is_same_v<T, std::chrono::year_month_day>) {
                return 12;
            } else {
                return 0;
            }
        },
        cell);
}

} // namespace

std::string worksheetName(const std::string& title)
{
    std::string name;
    // The replaced characters are single ASCII bytes, so going byte by byte leaves UTF-8 sequences
    // whole, and one-for-one replacement keeps the length: "Vendas 01/02" becomes "Vendas 01_02".
    for (char c : cleanText(title, 31))
        name += std::string_view("[]:*?/\\").find(c) == std::string_view::npos ? c : '_';
    // A name may not begin or end with an apostrophe.
    while (!name.empty() && name.front() == '\'')
        name.erase(0, 1);
    while (!name.empty() && name.back() == '\'')
        name.pop_back();
    // Tested after the apostrophes are gone, so a title made only of them also gets the default
    // name.
    if (name.find_first_not_of(' ') == std::string::npos)
        return "Planilha1";
    return name;
}

std::vector<double> columnWidths(const Sheet& sheet)
{
    std::vector<double> widths;
    for (const auto& column : sheet.columns())
        widths.push_back(static_cast<double>(characterCount(column.caption)) + 2);
    // At most the first 2000 rows are measured, which bounds the work; a longer text further down
    // does not widen its column.
    const std::size_t rows = std::min(sheet.rows().size(), measuredRows);
    for (std::size_t r = 0; r < rows; ++r) {
        const auto& row = sheet.rows()[r];
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], cellWidth(row[c]));
    }
    for (auto& width : widths)
        width = std::clamp(width, minimumWidth, maximumWidth);
    return widths;
}

} // namespace norva::sheet
