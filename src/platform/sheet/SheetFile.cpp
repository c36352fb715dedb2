/*
 * Chooses the spreadsheet format from a file name's extension, ignoring case, and hands the sheet
 * to the writer for the requested format.
 */
#include "SheetFile.h"

#include "XlsWriter.h"
#include "XlsxWriter.h"

#include <cctype>

namespace norva::sheet {

std::optional<SheetFormat> sheetFormatOf(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    // toupper needs a value in the range of unsigned char, hence the inner cast.
    for (char& c : extension)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (extension == ".XLS")
        return SheetFormat::Xls;
    if (extension == ".XLSX")
        return SheetFormat::Xlsx;
    return std::nullopt;
}

void writeSheet(const Sheet& sheet, const std::filesystem::path& path, SheetFormat format)
{
    if (format == SheetFormat::Xls)
        writeXls(sheet, path);
    else
        writeXlsx(sheet, path);
}

} // namespace norva::sheet
