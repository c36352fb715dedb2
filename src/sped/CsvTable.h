#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace norva::sped {

// A comma-separated table with a header row: fields may be quoted, and a quoted field may hold
// commas, doubled quotes and line breaks.
class CsvTable
{
public:
    static CsvTable parse(std::string_view text);

    // Index of the header's column, or -1.
    int column(std::string_view name) const;
    const std::vector<std::vector<std::string>>& rows() const { return m_rows; }
    // The row's text in the named column; empty when the column or the cell is missing.
    std::string_view cell(const std::vector<std::string>& row, std::string_view name) const;

private:
    std::vector<std::string> m_header;
    std::vector<std::vector<std::string>> m_rows;
};

} // namespace norva::sped
