#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace norva::sped {

enum class SpedKind
{
    Ecd,
    Ecf
};

// What the official table says of one field, in the form the validator checks it.
struct FieldRule
{
    enum class Type
    {
        Text,
        Date,
        Integer,
        Decimal
    };

    std::string code;
    Type type = Type::Text;
    bool required = false;
    bool digitsOnly = false;         // a numeric code (CNPJ, municipality...): digits only
    bool signedNumber = false;       // a number that may carry a minus sign
    int decimals = -1;               // most decimals of a Decimal; -1 when the table gives none
    int maxLength = 0;               // 0: no length to check; numbers count their digits
    std::vector<std::string> values; // the allowed values, when the table lists them
    bool valuesPerCharacter = false; // the values are the allowed characters of a longer text
    bool greaterThanZero = false;    // a number the table's rules want above zero
};

struct RegisterRule
{
    enum class FieldCount
    {
        Fixed,
        FromI510,
        Unchecked
    };

    std::string code;
    char block = 0;
    int level = 0;
    int position = 0;              // order in the official table
    long long maxPerParent = 0;    // 0: no limit
    long long minPerParent = 0;    // the fewest under each parent the table asks for
    std::string parent;            // the register this one hangs under; empty for level 0
    std::vector<FieldRule> fields; // after REG
    FieldCount fieldCount = FieldCount::Fixed;
    // The record ends with "|<code>FIM|" and its document may span lines (J800, J801).
    bool endsWithMarker = false;

    bool opensBlock() const { return level == 1 && code.ends_with("001"); }
    bool closesBlock() const { return level == 1 && code.ends_with("990"); }
    int fieldIndex(std::string_view fieldCode) const; // -1 when absent
};

// The registers and fields of one layout of one file kind, read from the official tables
// with the corrections their extraction needs.
class LayoutTables
{
public:
    LayoutTables(SpedKind kind, std::string name, std::string_view registersCsv,
                 std::string_view fieldsCsv);

    // The tables built into the library: ECD layouts 5 to 9, ECF layout 9.
    static const LayoutTables& ecdLayout9();
    // The ECD tables of a layout by the version its I010 declares ("5.00" ... "9.00", and
    // "1.00", "3.00" and "4.00" described by the module itself); null for a layout that is not
    // built in.
    static const LayoutTables* ecdByVersion(std::string_view version);
    static const LayoutTables& ecfLayout9();
    // The ECF tables of a layout by the version its 0000 declares ("0001" ... "0009"): the
    // official ones of layouts 4 to 6 and 9, the module's own description of the others; null
    // for a version that is not one of them.
    static const LayoutTables* ecfByVersion(std::string_view version);

    // The registers of a layout that has no official tables: these tables' registers but
    // those `without`, with the field lists of `fieldLists` (register, then its field codes) in
    // place of theirs. A field keeps the rule these tables give it in its register, or in any
    // register when its own lacks it; an unknown code is a text. Such field lists are the
    // module's own description, not an official one (officialFields() is false).
    struct FieldList
    {
        std::string_view reg;
        std::vector<std::string_view> fields;
    };
    LayoutTables derived(std::string name, std::span<const FieldList> fieldLists,
                         std::span<const std::string_view> without) const;
    bool officialFields() const { return m_officialFields; }

    SpedKind kind() const { return m_kind; }
    const std::string& name() const { return m_name; }
    const RegisterRule* find(std::string_view code) const;
    const std::vector<RegisterRule>& registers() const { return m_registers; }
    // The blocks in the order the file must hold them, e.g. "0CIJK9".
    const std::string& blockOrder() const { return m_blockOrder; }
    // Position of a block in that order; -1 for a block the layout does not have.
    int blockPosition(char block) const
    {
        return m_blockPosition[static_cast<unsigned char>(block)];
    }

private:
    LayoutTables() = default;

    SpedKind m_kind = SpedKind::Ecd;
    std::string m_name;
    bool m_officialFields = true;
    std::vector<RegisterRule> m_registers;
    std::unordered_map<std::string, std::size_t> m_byCode;
    std::string m_blockOrder;
    std::array<int, 256> m_blockPosition{};
};

} // namespace norva::sped
