#pragma once

#include "platform/db/Cursor.h"
#include "platform/db/Result.h"
#include "sped/RecordWriter.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace norva::ecd {

// Writes query rows as records. `kinds` has one letter per field: 'n' for a number written in
// the general format, any other letter for a text written as it came; nulls are empty texts.
class RowWriter
{
public:
    RowWriter(sped::RecordWriter& out, std::string_view reg, std::string_view kinds);

    // Columns `first` onwards of the cursor's current row.
    void write(const db::Cursor& row, int first = 0);
    // Texts already at hand, one per field.
    void writeTexts(std::span<const std::string_view> values);
    // Every row of a small result, columns from `first`.
    void writeAll(const db::Result& result, int first = 0);

private:
    sped::RecordWriter& m_out;
    std::string m_reg;
    std::string m_kinds;
    std::vector<std::string> m_texts;
    std::vector<std::string_view> m_fields;
    std::vector<std::string_view> m_views; // the values as they come, before formatting
};

} // namespace norva::ecd
