#pragma once

#include "Sheet.h"

#include <filesystem>

namespace norva::sheet {

// Writes the sheet as an Office Open XML workbook (.xlsx): one worksheet named after the
// title, the captions in bold on the first row (frozen), then every row; numbers and dates
// as numbers with the columns' formats. Throws SheetWriteError; a failed write leaves no file.
void writeXlsx(const Sheet& sheet, const std::filesystem::path& path);

} // namespace norva::sheet
