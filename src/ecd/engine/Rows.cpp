/*
 * Formats rows into records through one path: write and writeAll gather a row's values as views
 * and hand them to writeTexts, which formats the numbers and emits the record. The buffers are
 * members sized once from the kinds and overwritten by each row.
 */
#include "Rows.h"

#include "sped/NumberText.h"

namespace norva::ecd {

RowWriter::RowWriter(sped::RecordWriter& out, std::string_view reg, std::string_view kinds)
    : m_out(out), m_reg(reg), m_kinds(kinds), m_texts(kinds.size()), m_fields(kinds.size()),
      m_views(kinds.size())
{
}

void RowWriter::write(const db::Cursor& row, int first)
{
    for (std::size_t i = 0; i < m_kinds.size(); ++i)
        m_views[i] = row.view(first + static_cast<int>(i));
    writeTexts(m_views);
}

void RowWriter::writeTexts(std::span<const std::string_view> values)
{
    for (std::size_t i = 0; i < m_kinds.size(); ++i) {
        // Missing values become empty fields, so a record always has one field per kind.
        const std::string_view value = i < values.size() ? values[i] : std::string_view();
        if (m_kinds[i] == 'n' && !value.empty()) {
            // The field is only a view, so m_texts must own the formatted number until the record
            // is written.
            m_texts[i] = sped::generalNumber(value);
            m_fields[i] = m_texts[i];
        } else {
            m_fields[i] = value;
        }
    }
    m_out.record(m_reg, m_fields);
}

void RowWriter::writeAll(const db::Result& result, int first)
{
    // Owns the row's texts while m_views points at them.
    std::vector<std::string> values(m_kinds.size());
    for (int r = 0; r < result.rows(); ++r) {
        for (std::size_t i = 0; i < m_kinds.size(); ++i) {
            values[i] = result.text(r, first + static_cast<int>(i));
            m_views[i] = values[i];
        }
        writeTexts(m_views);
    }
}

} // namespace norva::ecd
