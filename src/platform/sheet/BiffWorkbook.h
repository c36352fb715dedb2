#pragma once

#include "Sheet.h"

#include <cstdint>
#include <vector>

namespace norva::sheet {

// The most rows (captions included) and columns a legacy workbook holds.
constexpr std::size_t biffMaxRows = 65536;
constexpr std::size_t biffMaxColumns = 256;

// The "Workbook" stream of a BIFF8 file (Excel 97-2003) holding the sheet: globals with
// fonts, number formats, cell formats, the sheet's entry and the shared strings; then the
// worksheet with the captions in bold on the first row (frozen) and every row. The sheet
// must fit the limits above.
std::vector<std::uint8_t> biffWorkbook(const Sheet& sheet);

} // namespace norva::sheet
