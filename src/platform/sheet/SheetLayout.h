#pragma once

#include "Sheet.h"

#include <string>
#include <vector>

namespace norva::sheet {

// The worksheet's name from the sheet's title: at most 31 characters, none of []:*?/\ and
// never empty ("Planilha1"), as both spreadsheet formats require.
std::string worksheetName(const std::string& title);

// A width for each column, in characters, wide enough for the caption and the values of the
// first rows (a long list is not measured to the end).
std::vector<double> columnWidths(const Sheet& sheet);

} // namespace norva::sheet
