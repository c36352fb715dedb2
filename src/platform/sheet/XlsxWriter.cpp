/*
 * Writes a sheet through libxlsxwriter, captions first and then the rows from top to bottom. Each
 * column gets its format and width before the first cell is written, and its data cells share that
 * format. The content goes to a temporary file, which replaces the target only after the workbook
 * has closed without an error. Any library error on the way stops the writing and ends in a
 * SheetWriteError.
 */
#include "XlsxWriter.h"

#include "ExcelFormat.h"
#include "SheetLayout.h"
#include "SheetText.h"
#include "SheetWriteError.h"
#include "TargetFile.h"

#include <type_traits>
#include <vector>
#include <xlsxwriter.h>

namespace norva::sheet {

namespace {

// Owns the workbook until it is closed; closing also frees it.
class Workbook
{
public:
    explicit Workbook(const std::string& path)
    {
        // Constant memory: rows go to a temporary file as they are written, so a long list
        // does not stay in memory.
        lxw_workbook_options options{};
        // In this mode a row is flushed once a later one begins, so cells must be written in row
        // order.
        options.constant_memory = LXW_TRUE;
        m_workbook = workbook_new_opt(path.c_str(), &options);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;
    ~Workbook()
    {
        // Reached with a workbook still open when an exception leaves the writer early.
        if (m_workbook)
            workbook_close(m_workbook);
    }

    lxw_workbook* get() const { return m_workbook; }

    lxw_error close()
    {
        if (!m_workbook)
            return LXW_NO_ERROR;
        const lxw_error result = workbook_close(m_workbook);
        // workbook_close frees the workbook even when it reports an error. Dropping the pointer
        // makes a second close() harmless and leaves the destructor nothing to do.
        m_workbook = nullptr;
        return result;
    }

private:
    lxw_workbook* m_workbook = nullptr;
};

lxw_datetime toDatetime(std::chrono::year_month_day date, std::chrono::seconds time)
{
    const auto seconds = time.count();
    lxw_datetime value{};
    value.year = static_cast<int>(date.year());
    value.month = static_cast<int>(static_cast<unsigned>(date.month()));
    value.day = static_cast<int>(static_cast<unsigned>(date.day()));
    // For 3725 seconds: 3725 / 3600 is 1 hour, 62 % 60 is 2 minutes and 3725 % 60 is 5 seconds.
    value.hour = static_cast<int>(seconds / 3600);
    value.min = static_cast<int>(seconds / 60 % 60);
    value.sec = static_cast<double>(seconds % 60);
    return value;
}

// Picks the library call from the type the cell holds. The branches are resolved at compile time,
// so a new alternative in Cell without a branch here falls into the last one and writes nothing.
lxw_error writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const Cell& cell,
                    lxw_format* format)
{
    return std::visit(
        [&](const auto& value) -> lxw_error {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::string>) {
                // Empty text writes no cell at all and counts as success.
                if (value.empty())
                    return LXW_NO_ERROR;
                return worksheet_write_string(sheet, row, col, cleanText(value).c_str(), format);
            } else if constexpr (std::is_same_v<T, double>) {
                return worksheet_write_number(sheet, row, col, value, format);
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                // The library takes numbers as double, so integers beyond 2^53 may be rounded.
                return worksheet_write_number(sheet, row, col, static_cast<double>(value), format);
            } else if constexpr (std::is_same_v<T, Decimal>) {
                return worksheet_write_number(sheet, row, col, value.toDouble(), format);
            } else if constexpr (std::is_same_v<T, std::chrono::year_month_day>) {
                lxw_datetime date = toDatetime(value, std::chrono::seconds{0});
                return worksheet_write_datetime(sheet, row, col, &date, format);
            } else if constexpr (std::is_same_v<T, DateTime>) {
                lxw_datetime date = toDatetime(value.date, value.timeOfDay);
                return worksheet_write_datetime(sheet, row, col, &date, format);
            } else {
                return LXW_NO_ERROR;
            }
        },
        cell);
}

} // namespace

void writeXlsx(const Sheet& sheet, const std::filesystem::path& path)
{
    // One row more than the data, for the captions.
    if (sheet.rows().size() + 1 > LXW_ROW_MAX || sheet.columns().size() > LXW_COL_MAX)
        throw SheetWriteError(
            path.string(), "o formato .xlsx comporta no máximo 1.048.576 linhas e 16.384 colunas");

    TargetFile target(path);
    // Declared after the target so that it is destroyed first: the workbook's closing writes the
    // file, and only then can the target's destructor remove it.
    Workbook workbook(target.temporaryPath());
    // The library writes the file whenever the workbook is closed, also after a failure: close
    // it first, then the temporary file goes.
    auto abandon = [&](const std::string& reason) {
        workbook.close();
        target.fail(reason);
    };
    if (!workbook.get())
        target.fail("memória insuficiente");

    lxw_worksheet* worksheet =
        workbook_add_worksheet(workbook.get(), worksheetName(sheet.title()).c_str());
    // Execution does not continue past abandon, because fail throws.
    if (!worksheet)
        abandon("nome de planilha inválido");

    lxw_format* header = workbook_add_format(workbook.get());
    format_set_bold(header);

    const auto& columns = sheet.columns();
    const auto widths = columnWidths(sheet);
    std::vector<lxw_format*> formats;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        lxw_format* format = workbook_add_format(workbook.get());
        // "General" is what a new format already has, so it is not set.
        const std::string code = excelFormat(columns[c]);
        if (code != "General")
            format_set_num_format(format, code.c_str());
        formats.push_back(format);
        const auto col = static_cast<lxw_col_t>(c);
        // No format is given for the column as a whole; the cells carry their own.
        worksheet_set_column(worksheet, col, col, widths[c], nullptr);
    }
    // Splits below row 0 and before column 0: the captions stay in view and no column is frozen.
    worksheet_freeze_panes(worksheet, 1, 0);

    // LXW_NO_ERROR is zero, so the loops below stop at the first failure and keep its code.
    lxw_error error = LXW_NO_ERROR;
    for (std::size_t c = 0; c < columns.size() && !error; ++c)
        error = worksheet_write_string(worksheet, 0, static_cast<lxw_col_t>(c),
                                       cleanText(columns[c].caption).c_str(), header);
    lxw_row_t row = 1;
    for (const auto& cells : sheet.rows()) {
        // Formats are indexed by the cell's position, so a row must not have more cells than there
        // are columns. A shorter row leaves its last cells unwritten.
        for (std::size_t c = 0; c < cells.size() && !error; ++c)
            error = writeCell(worksheet, row, static_cast<lxw_col_t>(c), cells[c], formats[c]);
        if (error)
            break;
        ++row;
    }
    if (error)
        abandon(lxw_strerror(error));

    // The file is assembled here, so errors such as a full disk may first appear now; the commit
    // has to wait for this result.
    error = workbook.close();
    if (error)
        target.fail(lxw_strerror(error));
    target.commit();
}

} // namespace norva::sheet
