/*
 * Fills a Sheet, columns first and then rows, refusing a call that breaks this order or a row of
 * another length, so that cell c of each row belongs to column c.
 */
#include "Sheet.h"

#include <stdexcept>

namespace norva::sheet {

Sheet::Sheet(std::string title) : m_title(std::move(title)) {}

void Sheet::addColumn(Column column)
{
    if (!m_rows.empty())
        throw std::logic_error("columns must be added before the rows");
    m_columns.push_back(std::move(column));
}

void Sheet::addRow(std::vector<Cell> row)
{
    if (row.size() != m_columns.size())
        throw std::invalid_argument("a row has " + std::to_string(row.size()) + " cells for " +
                                    std::to_string(m_columns.size()) + " columns");
    m_rows.push_back(std::move(row));
}

} // namespace norva::sheet
