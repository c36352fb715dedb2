/*
 * Turns rows of values into records of one register, checking each value against the kind of its
 * field on the way. Texts, cursor rows and result rows are first wrapped as FieldValue in m_values
 * and then take the same path as a caller's own values: the count is checked, fieldText gives one
 * view per field, and the views go to the record writer in a single call. A value that does not
 * fit throws before that call, so no part of its record is written. The buffers are sized once by
 * the constructors and reused, so an object handles one row at a time.
 */
#include "LayoutRowWriter.h"

#include "platform/db/Cursor.h"
#include "platform/db/Result.h"
#include "sped/DateText.h"
#include "sped/Digits.h"
#include "sped/NumberText.h"

namespace norva::sped {

namespace {

// An empty text counts as blank too, since nothing but a space is looked for; a tab does not.
bool blank(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string_view withoutSign(std::string_view text)
{
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    return text;
}

// "1234,5", "-0,25": a number as the file writes it.
bool fileNumber(std::string_view text)
{
    // The split is at the first comma, so in "1,234,5" the second comma lands among the decimals
    // and fails the digit test. "12.50" has no comma and is left for generalNumber.
    const std::string_view magnitude = withoutSign(text);
    const auto comma = magnitude.find(',');
    return comma != std::string_view::npos && allDigits(magnitude.substr(0, comma)) &&
           allDigits(magnitude.substr(comma + 1));
}

const char* kindName(FieldRule::Type type)
{
    switch (type) {
    case FieldRule::Type::Text:
        return "text";
    case FieldRule::Type::Date:
        return "date";
    case FieldRule::Type::Integer:
        return "integer";
    case FieldRule::Type::Decimal:
        return "decimal";
    }
    return "unknown";
}

// The fields that carry the code of a standard history.
bool historyCode(std::string_view code)
{
    return code == "COD_HIST" || code == "COD_HIST_PAD";
}

} // namespace

LayoutRowWriter::LayoutRowWriter(RecordWriter& out, const LayoutTables& layout,
                                 std::string_view reg)
    : m_out(out), m_reg(reg)
{
    // The layout is read only here: kinds and codes are copied, so it may go away afterwards,
    // while the record writer is kept by reference and must outlive this object.
    const RegisterRule* rule = layout.find(reg);
    if (rule == nullptr || rule->fieldCount != RegisterRule::FieldCount::Fixed)
        throw LayoutMismatch("register " + m_reg + " has no fixed fields in layout " +
                             layout.name());
    for (const FieldRule& field : rule->fields) {
        m_fields.push_back(field.type);
        m_codes.push_back(field.code);
        m_historyCodes.push_back(historyCode(field.code));
    }
    m_texts.resize(m_fields.size());
    m_views.resize(m_fields.size());
    m_values.resize(m_fields.size());
}

LayoutRowWriter::LayoutRowWriter(RecordWriter& out, std::string_view reg,
                                 std::vector<FieldRule::Type> fields)
    : m_out(out), m_reg(reg), m_fields(std::move(fields))
{
    // No codes are known for these fields, so error messages name them by position, counted from
    // 1. The history flags all start false, so a bar in these fields is left to the record writer.
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        m_codes.push_back(std::to_string(i + 1));
    m_historyCodes.resize(m_fields.size());
    m_texts.resize(m_fields.size());
    m_views.resize(m_fields.size());
    m_values.resize(m_fields.size());
}

void LayoutRowWriter::fail(std::size_t index, const std::string& problem) const
{
    throw LayoutMismatch("register " + m_reg + ", field " + m_codes[index] + " (" +
                         kindName(m_fields[index]) + "): " + problem);
}

void LayoutRowWriter::checkCount(std::size_t count) const
{
    // The loops that follow index the buffers by position, so a longer row would run past them.
    if (count != m_fields.size())
        throw LayoutMismatch("register " + m_reg + ": " + std::to_string(count) + " values for " +
                             std::to_string(m_fields.size()) + " fields");
}

// The view returned points into the caller's text or into m_texts[index]. Each field has a buffer
// of its own, so the views of earlier fields stay good while the rest of the row is converted.
std::string_view LayoutRowWriter::fieldText(std::size_t index, const FieldValue& value)
{
    const FieldRule::Type type = m_fields[index];
    const bool numeric = type == FieldRule::Type::Integer || type == FieldRule::Type::Decimal;
    switch (value.kind) {
    case FieldValue::Kind::Number:
        if (!numeric)
            fail(index, "a number given");
        try {
            m_texts[index] = generalNumber(value.value);
        } catch (const std::invalid_argument&) {
            fail(index, "\"" + std::string(value.value) + "\" is no number");
        }
        return m_texts[index];
    case FieldValue::Kind::Date:
        if (type != FieldRule::Type::Date)
            fail(index, "a date given");
        m_texts[index] = dateText(value.year, value.month, value.day);
        return m_texts[index];
    case FieldValue::Kind::Text:
        break;
    }
    const std::string_view text = value.value;
    // This comes before the checks by kind and before the record writer, which would turn the bars
    // into '/'. "A|B" becomes "A#39#39B".
    if (m_historyCodes[index] && text.find('|') != std::string_view::npos) {
        std::string& coded = m_texts[index];
        coded.clear();
        for (const char c : text) {
            if (c == '|')
                coded += "#39#39";
            else
                coded += c;
        }
        return coded;
    }
    if (blank(text) || type == FieldRule::Type::Text)
        return text;
    if (type == FieldRule::Type::Date) {
        // Only the shape is tested; day and month are not checked against the calendar.
        if (text.size() != 8 || !allDigits(text))
            fail(index, "\"" + std::string(text) + "\" is no DDMMYYYY date");
        return text;
    }
    if (type == FieldRule::Type::Integer) {
        if (!allDigits(withoutSign(text)))
            fail(index, "\"" + std::string(text) + "\" is no whole number");
        return text;
    }
    // The file's own form is tried first: "12,50" passes unchanged, while "12.50" goes on to
    // generalNumber.
    if (fileNumber(text))
        return text;
    try {
        m_texts[index] = generalNumber(text);
    } catch (const std::invalid_argument&) {
        fail(index, "\"" + std::string(text) + "\" is no number");
    }
    return m_texts[index];
}

void LayoutRowWriter::write(std::span<const FieldValue> values)
{
    checkCount(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        m_views[i] = fieldText(i, values[i]);
    m_out.record(m_reg, m_views);
}

void LayoutRowWriter::writeTexts(std::span<const std::string_view> values)
{
    checkCount(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        m_values[i] = FieldValue::text(values[i]);
    write(m_values);
}

void LayoutRowWriter::write(const db::Cursor& row, int first)
{
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        m_values[i] = FieldValue::text(row.view(first + static_cast<int>(i)));
    write(m_values);
}

void LayoutRowWriter::writeAll(const db::Result& result, int first)
{
    // When `first` lies beyond the last column the difference is negative, becomes a huge unsigned
    // count and is refused like any other mismatch.
    checkCount(static_cast<std::size_t>(result.columns() - first));
    // Holds the row's texts while m_values only points at them, so it has to live until write
    // returns.
    std::vector<std::string> row(m_fields.size());
    for (int r = 0; r < result.rows(); ++r) {
        for (std::size_t i = 0; i < m_fields.size(); ++i) {
            row[i] = result.text(r, first + static_cast<int>(i));
            m_values[i] = FieldValue::text(row[i]);
        }
        write(m_values);
    }
}

} // namespace norva::sped
