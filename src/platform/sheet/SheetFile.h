#pragma once

#include "Sheet.h"

#include <filesystem>
#include <optional>

namespace norva::sheet {

enum class SheetFormat
{
    Xls,
    Xlsx,
};

// The format a file name asks for by its extension, in any case (".xls", ".XLSX");
// nothing for any other extension.
std::optional<SheetFormat> sheetFormatOf(const std::filesystem::path& path);

// Writes the sheet in the given format. Throws SheetWriteError.
void writeSheet(const Sheet& sheet, const std::filesystem::path& path, SheetFormat format);

} // namespace norva::sheet
