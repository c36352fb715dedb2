#pragma once

#include "Cell.h"
#include "Column.h"

#include <string>
#include <vector>

namespace norva::sheet {

// What a grid export writes: a title (the worksheet's name), the visible columns and every
// row, each row one cell per column.
class Sheet
{
public:
    explicit Sheet(std::string title = {});

    const std::string& title() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }

    void addColumn(Column column);
    const std::vector<Column>& columns() const { return m_columns; }

    // Throws std::invalid_argument when the row does not have one cell per column.
    void addRow(std::vector<Cell> row);
    const std::vector<std::vector<Cell>>& rows() const { return m_rows; }

private:
    std::string m_title;
    std::vector<Column> m_columns;
    std::vector<std::vector<Cell>> m_rows;
};

} // namespace norva::sheet
