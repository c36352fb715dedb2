#pragma once

#include "sped/LayoutTables.h"
#include "sped/RecordWriter.h"

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace norva::db {
class Cursor;
class Result;
} // namespace norva::db

namespace norva::sped {

// A record that does not fit its register's layout: the message names the register and the
// field. A fault of the writing code, never of the data.
class LayoutMismatch : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// A field's value as the caller has it. A text is what a query made of the value and must
// already read as the field's kind; a number (exact decimal text, "-12.50") and a date are
// values the writer puts into the file's form.
struct FieldValue
{
    enum class Kind
    {
        Text,
        Number,
        Date
    };

    static FieldValue text(std::string_view text) { return {Kind::Text, text, 0, 0, 0}; }
    static FieldValue number(std::string_view decimal) { return {Kind::Number, decimal, 0, 0, 0}; }
    static FieldValue date(int year, int month, int day)
    {
        return {Kind::Date, {}, year, month, day};
    }

    Kind kind = Kind::Text;
    std::string_view value;
    int year = 0;
    int month = 0;
    int day = 0;
};

// Writes rows as records of one register, the kind of each field taken from the layout:
// - a text is written as it came (nulls are empty), but for its bars: in the code of a standard
//   history (COD_HIST, COD_HIST_PAD) each is written "#39#39", as the system always wrote those
//   codes, and in any other text as '/' by the record writer. In a date field a text must be
//   empty, blanks or eight digits; in an integer field empty, blanks or a whole number; in a
//   decimal field empty, blanks, a number already in the file's form (decimal comma, written as
//   it is) or a query's decimal ("-12.50"), which is written in the general number format;
// - a number goes only into an integer or decimal field, in the general number format;
// - a date goes only into a date field, as DDMMYYYY.
// Anything else, and a row with another number of fields than the register has, throws
// LayoutMismatch.
class LayoutRowWriter
{
public:
    LayoutRowWriter(RecordWriter& out, const LayoutTables& layout, std::string_view reg);
    // For a register whose fields its file defines (I550 and I555 after I510): `fields` kinds.
    LayoutRowWriter(RecordWriter& out, std::string_view reg, std::vector<FieldRule::Type> fields);

    void write(std::span<const FieldValue> values);
    void writeTexts(std::span<const std::string_view> values);
    // As many columns as the register has fields, from column `first` of the current row.
    void write(const db::Cursor& row, int first = 0);
    // Every row of a small result, whose columns from `first` are exactly the fields.
    void writeAll(const db::Result& result, int first = 0);

    std::size_t fieldCount() const { return m_fields.size(); }

private:
    std::string_view fieldText(std::size_t index, const FieldValue& value);
    [[noreturn]] void fail(std::size_t index, const std::string& problem) const;
    void checkCount(std::size_t count) const;

    RecordWriter& m_out;
    std::string m_reg;
    std::vector<FieldRule::Type> m_fields;
    std::vector<std::string> m_codes;
    std::vector<bool> m_historyCodes;
    std::vector<std::string> m_texts;
    std::vector<std::string_view> m_views;
    std::vector<FieldValue> m_values;
};

} // namespace norva::sped
