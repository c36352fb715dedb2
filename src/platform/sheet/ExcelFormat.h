#pragma once

#include "Column.h"

#include <string>
#include <string_view>

namespace norva::sheet {

// The spreadsheet number format for a column: its display format translated from the grid's
// notation to the one both spreadsheet formats share. "General" for text and plain numbers
// without a format.
std::string excelFormat(const Column& column);

// Grid number format (",0.00", "###,###,##0.00", "Total:,0", sections split by ';') to the
// spreadsheet's ("#,##0.00", "\"Total:\"#,##0").
std::string excelNumberFormat(std::string_view gridFormat);

// Grid date format ("dd/mm/yyyy hh:nn:ss") to the spreadsheet's ("dd/mm/yyyy hh:mm:ss").
std::string excelDateFormat(std::string_view gridFormat);

} // namespace norva::sheet
