/*
 * Builds a worksheet from a grid: toSheet declares a sheet column for each visible grid column,
 * then adds a row of cells for each row of the model. A column's kind and format come from its
 * declared type through sheetColumn, while a cell follows the type of its own value through
 * sheetCell. Both loops run over the same list of columns, which keeps the cells under their
 * headings.
 */
#include "GridSheet.h"

#include "DatasetGrid.h"
#include "DisplayFormat.h"

#include <chrono>

namespace norva::ui {

namespace {

using db::ValueType;

// Picks the sheet's column kind from the model's type for the column. The format is passed on for
// numbers and dates but dropped for the text kind, which also takes in the types not listed here.
sheet::Column sheetColumn(const DatasetTableModel& model, int column)
{
    const GridColumn& declared = model.column(column);
    const std::string caption = model.caption(column).toStdString();
    const std::string format = declared.format.toStdString();
    switch (model.columnType(column)) {
    case ValueType::Decimal:
        // Without a format the grid shows the plain number; the sheet shows it likewise.
        return {caption, format.empty() ? sheet::ColumnKind::Number : sheet::ColumnKind::Money,
                format};
    case ValueType::Integer:
        return {caption, sheet::ColumnKind::Number, format};
    case ValueType::Date:
        // A date column needs a format to be shown by, so an empty one is replaced by the grid's
        // default for dates, or for date-times below.
        return {caption, sheet::ColumnKind::Date,
                format.empty() ? defaultDateFormat.toStdString() : format};
    case ValueType::DateTime:
        return {caption, sheet::ColumnKind::Date,
                format.empty() ? defaultDateTimeFormat.toStdString() : format};
    default:
        return {caption, sheet::ColumnKind::Text, {}};
    }
}

std::chrono::year_month_day calendarDay(const db::Date& date)
{
    using namespace std::chrono;
    return year_month_day{year{date.year()}, month{static_cast<unsigned>(date.month())},
                          day{static_cast<unsigned>(date.day())}};
}

// Converts by the value's own type, so a null in a money or date column becomes an empty cell.
// Bytes have no cell form here and are left empty too.
sheet::Cell sheetCell(const db::Value& value)
{
    switch (value.type()) {
    case ValueType::Null:
    case ValueType::Bytes:
        return {};
    case ValueType::Integer:
        return std::int64_t{value.toInteger()};
    case ValueType::Decimal:
        // Goes through the decimal's text and not a double, which could not hold a value such as
        // 0.10 exactly.
        return sheet::Decimal(value.toDecimal().toString());
    case ValueType::Date:
        return calendarDay(value.toDate());
    case ValueType::DateTime: {
        const db::DateTime moment = value.toDateTime();
        // The time is given as seconds since midnight: 01:02:03 is 3600 + 120 + 3 = 3723.
        return sheet::DateTime{
            calendarDay(moment.date()),
            std::chrono::seconds{moment.hour() * 3600 + moment.minute() * 60 + moment.second()}};
    }
    case ValueType::Text:
    case ValueType::LargeText:
        return value.toText();
    case ValueType::Boolean:
        return displayText(value).toStdString();
    }
    return {};
}

} // namespace

sheet::Sheet toSheet(const DatasetGrid& grid, std::string title)
{
    const DatasetTableModel& model = grid.model();
    // Taken once, so that headings and cells share one order; these are model column numbers, as
    // the model's calls expect.
    const std::vector<int> columns = grid.visibleColumns();
    sheet::Sheet sheet(std::move(title));
    for (int column : columns)
        sheet.addColumn(sheetColumn(model, column));
    for (int row = 0; row < model.rowCount(); ++row) {
        std::vector<sheet::Cell> cells;
        cells.reserve(columns.size());
        for (int column : columns)
            cells.push_back(sheetCell(model.value(row, column)));
        sheet.addRow(std::move(cells));
    }
    return sheet;
}

} // namespace norva::ui
