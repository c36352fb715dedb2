/*
 * Collects a report's columns and rows, refusing whatever would stop a row's texts from matching
 * the columns by index.
 */
#include "ListReport.h"

#include <stdexcept>

namespace norva::report {

ListReport::ListReport(QString title) : m_title(std::move(title)) {}

void ListReport::addColumn(const ReportColumn& column)
{
    if (!m_rows.isEmpty())
        throw std::logic_error("columns must be added before the rows");
    m_columns << column;
}

void ListReport::addRow(const QStringList& row, RowStyle style)
{
    if (row.size() != m_columns.size())
        throw std::invalid_argument("a report row needs one text per column");
    m_rows << row;
    // Grows in step with m_rows: one index finds a row and its style.
    m_rowStyles << style;
}

} // namespace norva::report
