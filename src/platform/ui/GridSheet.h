#pragma once

#include "platform/sheet/Sheet.h"

namespace norva::ui {

class DatasetGrid;

// What a grid export writes: the grid's visible columns in the order shown, and every row of
// its dataset in the grid's order (not only the rows on screen). Each column keeps its
// display format: a decimal field with a format is money, other numbers are numbers, dates
// and date-times dates, the rest text. Values stay exact: decimals as decimals, dates as
// dates. `title` names the worksheet.
sheet::Sheet toSheet(const DatasetGrid& grid, std::string title = {});

} // namespace norva::ui
