#pragma once

#include "Sheet.h"

#include <filesystem>

namespace norva::sheet {

// Writes the sheet as a legacy Excel 97-2003 workbook (.xls, BIFF8 in an OLE2 compound file):
// one worksheet named after the title, the captions in bold on the first row (frozen), then
// every row; numbers and dates as numbers with the columns' formats. Throws SheetWriteError,
// also when the sheet exceeds 65,536 rows or 256 columns; a failed write leaves no file.
void writeXls(const Sheet& sheet, const std::filesystem::path& path);

} // namespace norva::sheet
