/*
 * Builds the tables of registers and fields that describe each known layout of the ECD and the
 * ECF. The constructor parses two CSV texts in a fixed order: registers are read and corrected,
 * missing closing registers are inserted, and only then are positions, parents, block order and
 * fields worked out, since each of these rests on the final register list. A layout without usable
 * tables of its own is made by derived(), which copies a finished table, dropping registers and
 * replacing field lists. The lookups by version build tables on demand and keep them for the life
 * of the program, so the pointers they return stay valid.
 */
#include "LayoutTables.h"

#include "CsvTable.h"
#include "EmbeddedFiles.h"
#include "sped/Digits.h"

#include <algorithm>
#include <regex>
#include <stdexcept>
#include <utility>

namespace norva::sped {

namespace {

// The manual's rule for a text field without a length of its own (ECD).
constexpr int kEcdTextMaximum = 255;

// The result is a view into the same text and lives no longer than it does.
std::string_view trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The caller makes sure that the text is digits only and fits an int; an empty text gives 0.
int toInt(std::string_view digits)
{
    int value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

// "['0', '1']" as the tables write the lists; the extraction left pieces of the manual's
// notation in some ("['[1', ..., '10]ouVazio']"), which are cleaned here.
std::vector<std::string> parseValues(std::string_view list)
{
    std::vector<std::string> values;
    std::size_t i = 0;
    // Each turn takes one pair of quotes and goes on after the closing one; a last quote without a
    // partner ends the scan.
    while ((i = list.find('\'', i)) != std::string_view::npos) {
        const std::size_t end = list.find('\'', i + 1);
        if (end == std::string_view::npos)
            break;
        std::string value;
        // The brackets go first, then the words: "10]ouVazio" becomes "10ouVazio" and then "10".
        for (const char c : list.substr(i + 1, end - i - 1)) {
            if (c != '[' && c != ']' && c != '{' && c != '}')
                value.push_back(c);
        }
        for (const std::string_view noise : {"ouVazio", "ou Vazio"}) {
            if (const auto at = value.find(noise); at != std::string::npos)
                value.erase(at, noise.size());
        }
        value = std::string(trim(value));
        // An entry made of noise alone ends up empty and is dropped, so the list never holds an
        // empty code.
        if (!value.empty())
            values.push_back(std::move(value));
        i = end + 1;
    }
    return values;
}

// The value lists lost codes that the manual's description still names ("X – Lançamento
// extemporâneo" of I200's IND_LCTO): a code of the list's length written as "code – meaning"
// in the description is allowed too, as the manual's text holds.
void addValuesOfTheDescription(std::vector<std::string>& values, std::string_view description)
{
    // A field without a list takes any value; adding codes from its description would turn it into
    // a restricted one.
    if (values.empty())
        return;
    // The common length is what tells a code from other short words or numbers before a dash, so a
    // list of mixed lengths is left as it is.
    const std::size_t length = values.front().size();
    if (std::any_of(values.begin(), values.end(),
                    [&](const std::string& v) { return v.size() != length; }))
        return;
    // A code is one to three capitals or digits at the start or after a separator, followed by a
    // dash and a space. The en dash is more than one byte in UTF-8, so it is an alternative of its
    // own rather than part of a character class.
    static const std::regex named(R"((?:^|[\s:;.,])([A-Z0-9]{1,3})\s*(?:)"
                                  "\u2013" // the en dash of the manual
                                  R"(|-)\s)");
    // The iterators below point into this string, so it has to outlive the loop.
    const std::string text(description);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), named);
         it != std::sregex_iterator(); ++it) {
        const std::string code = (*it)[1].str();
        // With "0" and "1" listed, "X – ..." adds "X", while "10 – ..." is passed over for its
        // length. The search also keeps a code named twice from being added twice.
        if (code.size() == length && std::find(values.begin(), values.end(), code) == values.end())
            values.push_back(code);
    }
}

// "1", "0:1", "1:12", "[0;13]", "[1;N]": the most occurrences under one parent, 0 for any.
long long parseMaximum(std::string_view card)
{
    // "[1;13]" loses its brackets, leaving "1;13", and the part after the separator gives 13.
    // "[1;N]" leaves "N", which is no number, so the result is 0.
    card = trim(card);
    if (allDigits(card))
        return toInt(card);
    if (card.starts_with('['))
        card.remove_prefix(1);
    const std::size_t close = card.find(']');
    if (close != std::string_view::npos)
        card = card.substr(0, close);
    // Without a separator the text is no range, for instance a condition in words, and no limit is
    // set.
    const std::size_t separator = card.find_first_of(":;");
    if (separator == std::string_view::npos)
        return 0;
    const std::string_view maximum = trim(card.substr(separator + 1));
    return allDigits(maximum) ? toInt(maximum) : 0;
}

// The fewest occurrences under one parent from the same text; 0 for a condition ("Se J050...")
// or anything else that is not a plain count.
long long parseMinimum(std::string_view card)
{
    card = trim(card);
    if (card.starts_with('['))
        card.remove_prefix(1);
    // "[0;13]" gives 0 and "1:12" gives 1. A plain "1" has no separator, so the whole text is
    // taken; with parseMaximum that makes it exactly one.
    const std::string_view minimum = trim(card.substr(0, card.find_first_of(":;]")));
    return allDigits(minimum) ? toInt(minimum) : 0;
}

FieldRule makeField(SpedKind kind, const CsvTable& table, const std::vector<std::string>& row)
{
    FieldRule field;
    field.code = std::string(trim(table.cell(row, "code")));
    const std::string_view type = trim(table.cell(row, "type"));
    const std::string_view specType = trim(table.cell(row, "spec_type"));
    const std::string_view decimal = trim(table.cell(row, "decimal"));
    const std::string_view length = trim(table.cell(row, "length"));
    const bool numericSpec = specType == "N" || specType == "NS";

    // The order decides: a "date" or "int" keeps its kind even when the decimal column is filled.
    // That column makes a field Decimal only together with a numeric spec type, N or NS.
    if (type == "date")
        field.type = FieldRule::Type::Date;
    else if (type == "int")
        field.type = FieldRule::Type::Integer;
    else if (type == "float" || (!decimal.empty() && numericSpec))
        field.type = FieldRule::Type::Decimal;
    // A decimal column that is filled but is no plain number still makes the field Decimal, only
    // without a count of decimals.
    if (field.type == FieldRule::Type::Decimal && allDigits(decimal))
        field.decimals = toInt(decimal);
    field.signedNumber = specType == "NS";
    field.digitsOnly =
        field.type == FieldRule::Type::Text && trim(table.cell(row, "xsd_type")) == "numeric_code";
    field.required = trim(table.cell(row, "required")) == "True";

    // Lengths that are not a plain number ("30 megabytes", "CPF (11) CNPJ(14)") are not
    // checked; a date's length is its format's.
    if (field.type != FieldRule::Type::Date) {
        // The ECD's general maximum applies only when the length cell is empty. A length in words,
        // such as "30 megabytes", sets no maximum at all.
        if (allDigits(length))
            field.maxLength = toInt(length);
        else if (length.empty() && field.type == FieldRule::Type::Text && kind == SpedKind::Ecd)
            field.maxLength = kEcdTextMaximum;
    }

    // The cell is searched for the rule's name, so it counts wherever it stands among others.
    field.greaterThanZero =
        table.cell(row, "rules").find("REGRA_MAIOR_QUE_ZERO") != std::string_view::npos;
    field.values = parseValues(table.cell(row, "values"));
    // Runs after parseValues, whose list it extends, and before the test below, which has to see
    // the finished list.
    addValuesOfTheDescription(field.values, table.cell(row, "desc"));
    // Codes "0" and "1" in a field of length 4 set this flag; one longer code such as "10", or a
    // maximum length of 1, leaves it off.
    field.valuesPerCharacter = !field.values.empty() && field.maxLength > 1 &&
                               std::all_of(field.values.begin(), field.values.end(),
                                           [](const std::string& v) { return v.size() == 1; });
    return field;
}

} // namespace

int RegisterRule::fieldIndex(std::string_view fieldCode) const
{
    // The first match wins, and a code the register does not have gives -1, which callers test for
    // or compare against.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].code == fieldCode)
            return static_cast<int>(i);
    }
    return -1;
}

LayoutTables::LayoutTables(SpedKind kind, std::string name, std::string_view registersCsv,
                           std::string_view fieldsCsv)
    : m_kind(kind), m_name(std::move(name))
{
    // -1 marks a block not met yet; the loop that fills the block order depends on it.
    m_blockPosition.fill(-1);
    const CsvTable registers = CsvTable::parse(registersCsv);
    for (const auto& row : registers.rows()) {
        RegisterRule rule;
        rule.code = std::string(trim(registers.cell(row, "code")));
        const std::string_view block = trim(registers.cell(row, "block"));
        const std::string_view level = trim(registers.cell(row, "level"));
        // Rows that do not describe a register, by the length of the code, the block letter or the
        // level, are passed over without an error.
        if (rule.code.size() != 4 || block.size() != 1 || !allDigits(level))
            continue;
        // The extraction read the closing register of the ECF's block 9 as "9099".
        if (rule.code == "9099" && block == "9")
            rule.code = "9990";
        rule.block = block.front();
        rule.level = toInt(level);
        // Opening and closing of the file are level 0 whatever the extraction read.
        if (rule.code == "0000" || rule.code == "9999")
            rule.level = 0;
        // Levels the extraction of the ECD's table misread; the manual's text gives these.
        if (kind == SpedKind::Ecd) {
            static const std::pair<std::string_view, int> manualLevels[] = {
                {"C600", 2}, {"C650", 3}, {"J801", 2}, {"K200", 3}, {"K210", 4}};
            for (const auto& [code, manualLevel] : manualLevels) {
                if (rule.code == code)
                    rule.level = manualLevel;
            }
        }
        // Both limits come from the same text: "0:1" means at most one and none required.
        rule.maxPerParent = parseMaximum(registers.cell(row, "card"));
        rule.minPerParent = parseMinimum(registers.cell(row, "card"));
        // The first row of a code wins. Codes have to be unique because the index by code holds
        // one position for each, and because the fields of a code are handed out once.
        if (std::none_of(m_registers.begin(), m_registers.end(),
                         [&](const RegisterRule& r) { return r.code == rule.code; }))
            m_registers.push_back(std::move(rule));
    }
    // Not one usable row means the table itself is wrong, so the constructor stops here instead of
    // giving a layout that knows no register.
    if (m_registers.empty())
        throw std::runtime_error("tabela de registros vazia: " + m_name);
    // A block the extraction left without its closing register (the ECF's M990) gets it
    // after the block's last register.
    for (std::size_t i = 0; i < m_registers.size(); ++i) {
        // This refers into the vector and is no longer valid after the insert below, so what the
        // new register needs is copied from it first.
        const RegisterRule& opening = m_registers[i];
        if (!opening.opensBlock())
            continue;
        const std::string closing = std::string(1, opening.block) + "990";
        // Becomes the index just after the block's last register: with the block at indices 10 to
        // 14 it ends as 15, and the closing register is inserted there.
        std::size_t end = i + 1;
        bool found = false;
        for (std::size_t k = 0; k < m_registers.size(); ++k) {
            found = found || m_registers[k].code == closing;
            if (m_registers[k].block == opening.block)
                end = std::max(end, k + 1);
        }
        if (found)
            continue;
        RegisterRule rule;
        rule.code = closing;
        rule.block = opening.block;
        rule.level = 1;
        rule.maxPerParent = 1;
        m_registers.insert(m_registers.begin() + static_cast<std::ptrdiff_t>(end), std::move(rule));
    }
    // Positions and the index by code are set only now, because each insert above shifts the
    // registers behind it. Nothing may be inserted or removed after this loop.
    for (std::size_t i = 0; i < m_registers.size(); ++i) {
        m_registers[i].position = static_cast<int>(i);
        m_byCode.emplace(m_registers[i].code, i);
    }

    // The parent of a register is the nearest register one level up that precedes it in the
    // official order, within its block; level 1 hangs under 0000.
    for (std::size_t i = 0; i < m_registers.size(); ++i) {
        RegisterRule& rule = m_registers[i];
        if (rule.level == 1) {
            rule.parent = "0000";
            continue;
        }
        // The walk starts at the register just before this one. Level 0 never enters the loop and
        // keeps no parent.
        for (std::size_t k = i; rule.level > 1 && k-- > 0;) {
            if (m_registers[k].level == rule.level - 1) {
                // The first register one level up ends the search even when it belongs to another
                // block; the parent then stays empty rather than crossing the block's border.
                if (m_registers[k].block == rule.block)
                    rule.parent = m_registers[k].code;
                break;
            }
        }
    }
    for (const RegisterRule& rule : m_registers) {
        // Blocks are numbered in the order they first appear. The cast matters because char may be
        // signed, and a negative value would index outside the array.
        if (m_blockPosition[static_cast<unsigned char>(rule.block)] < 0) {
            m_blockPosition[static_cast<unsigned char>(rule.block)] =
                static_cast<int>(m_blockOrder.size());
            m_blockOrder.push_back(rule.block);
        }
    }

    const CsvTable fields = CsvTable::parse(fieldsCsv);
    // Keeps the field's number from the table beside it until the list is sorted.
    struct Indexed
    {
        int index;
        FieldRule field;
    };
    // Grouping by register first means that the rows of one register need not stand together in
    // the table.
    std::unordered_map<std::string, std::vector<Indexed>> byRegister;
    for (const auto& row : fields.rows()) {
        const std::string_view index = trim(fields.cell(row, "index"));
        FieldRule field = makeField(kind, fields, row);
        // Rule names the extraction took for fields, and the functional-currency fields a file
        // holds only when 0000 declares IDENT_MF "S".
        if (!allDigits(index) || field.code.empty() || field.code.starts_with("REGRA_") ||
            (field.code.ends_with("_MF") && field.code != "IDENT_MF"))
            continue;
        // The file's last record holds its line count alone; the extraction of some layouts
        // put fields of other registers after it.
        const std::string_view reg = trim(fields.cell(row, "register"));
        if (kind == SpedKind::Ecd && reg == "9999" && field.code != "QTD_LIN")
            continue;
        // Fields are fetched later by the codes in m_registers, so those filed under any other
        // code are never attached.
        byRegister[std::string(trim(fields.cell(row, "register")))].push_back(
            {toInt(index), std::move(field)});
    }
    for (RegisterRule& rule : m_registers) {
        auto it = byRegister.find(rule.code);
        // A register marked FromI510 or Unchecked here is refused by the LayoutRowWriter
        // constructor that takes a layout; for I550 and I555 the other constructor takes the kinds
        // directly.
        if (it == byRegister.end()) {
            if (rule.closesBlock()) {
                // A closing register the extraction left without fields: its line count.
                FieldRule count;
                count.code = "QTD_LIN";
                count.type = FieldRule::Type::Integer;
                count.required = true;
                rule.fields.push_back(std::move(count));
            } else {
                // I550 and I555 hold the fields their book's I510 records define.
                rule.fieldCount = rule.code == "I550" || rule.code == "I555"
                                      ? RegisterRule::FieldCount::FromI510
                                      : RegisterRule::FieldCount::Unchecked;
            }
            continue;
        }
        auto& list = it->second;
        // The sorted order is the order of the fields in the record. Being stable, the sort leaves
        // rows with the same number as the table has them.
        std::stable_sort(list.begin(), list.end(),
                         [](const Indexed& a, const Indexed& b) { return a.index < b.index; });
        // The fields are moved out, which is fine because register codes are unique and no list is
        // visited twice.
        for (auto& entry : list)
            rule.fields.push_back(std::move(entry.field));
        // A register reaching this line has at least one field. With none, the -1 for a missing
        // marker would equal size minus one and the flag would be set wrongly.
        rule.endsWithMarker =
            rule.fieldIndex("IND_FIM_RTF") == static_cast<int>(rule.fields.size()) - 1;
    }
}

const RegisterRule* LayoutTables::find(std::string_view code) const
{
    // The pointer returned leads into this table's own vector and is good only while the table
    // lives; an unknown code gives nullptr.
    const auto it = m_byCode.find(std::string(code));
    return it == m_byCode.end() ? nullptr : &m_registers[it->second];
}

LayoutTables LayoutTables::derived(std::string name, std::span<const FieldList> fieldLists,
                                   std::span<const std::string_view> without) const
{
    // Finds the rule for a field code: the register's own field first, since another register may
    // define the same code differently, then the first register in official order that has it. A
    // code found nowhere gets a rule with nothing but its code set. The result is a copy.
    const auto ruleOf = [&](const RegisterRule& own, std::string_view code) {
        if (const int at = own.fieldIndex(code); at >= 0)
            return own.fields[static_cast<std::size_t>(at)];
        for (const RegisterRule& other : m_registers)
            if (const int at = other.fieldIndex(code); at >= 0)
                return other.fields[static_cast<std::size_t>(at)];
        FieldRule text;
        text.code = std::string(code);
        return text;
    };
    LayoutTables tables;
    tables.m_kind = m_kind;
    tables.m_name = std::move(name);
    // Set for every derived table, even one made without any change to the fields.
    tables.m_officialFields = false;
    tables.m_blockPosition.fill(-1);
    for (const RegisterRule& rule : m_registers) {
        // Only the registers named are dropped. Their children are not looked for, and a copy
        // keeps the parent it had, so the list has to name a whole branch.
        if (std::find(without.begin(), without.end(), rule.code) != without.end())
            continue;
        RegisterRule copy = rule;
        for (const FieldList& list : fieldLists) {
            if (list.reg != rule.code)
                continue;
            // The given list replaces the old fields entirely, and its order becomes the order in
            // the record.
            copy.fields.clear();
            for (const std::string_view code : list.fields)
                copy.fields.push_back(ruleOf(rule, code));
            copy.fieldCount = RegisterRule::FieldCount::Fixed;
        }
        // Dropped registers leave gaps, so positions are counted anew; they have to agree with the
        // indices stored in m_byCode.
        copy.position = static_cast<int>(tables.m_registers.size());
        tables.m_byCode.emplace(copy.code, tables.m_registers.size());
        tables.m_registers.push_back(std::move(copy));
    }
    // The block order is rebuilt from what is left, so a block whose registers were all dropped,
    // like K in the older ECD layouts, disappears from it.
    for (const RegisterRule& rule : tables.m_registers) {
        if (tables.m_blockPosition[static_cast<unsigned char>(rule.block)] < 0) {
            tables.m_blockPosition[static_cast<unsigned char>(rule.block)] =
                static_cast<int>(tables.m_blockOrder.size());
            tables.m_blockOrder.push_back(rule.block);
        }
    }
    return tables;
}

const LayoutTables& LayoutTables::ecdLayout9()
{
    // Built at the first call and kept until the program ends; the other layouts below follow the
    // same pattern.
    static const LayoutTables tables(SpedKind::Ecd, "ECD leiaute 9",
                                     embeddedLayoutFile("ecd-layout9-registers.csv"),
                                     embeddedLayoutFile("ecd-layout9-fields.csv"));
    return tables;
}

const LayoutTables* LayoutTables::ecdByVersion(std::string_view version)
{
    // Each version has a static of its own inside its branch, so a table is parsed only once its
    // version is asked for.
    static const auto older = [](const char* name, const char* registers, const char* fields) {
        return LayoutTables(SpedKind::Ecd, name, embeddedLayoutFile(registers),
                            embeddedLayoutFile(fields));
    };
    if (version == "9.00")
        return &ecdLayout9();
    if (version == "8.00") {
        static const LayoutTables tables =
            older("ECD leiaute 8", "ecd-layout8-registers.csv", "ecd-layout8-fields.csv");
        return &tables;
    }
    if (version == "7.00") {
        static const LayoutTables tables =
            older("ECD leiaute 7", "ecd-layout7-registers.csv", "ecd-layout7-fields.csv");
        return &tables;
    }
    if (version == "6.00") {
        static const LayoutTables tables =
            older("ECD leiaute 6", "ecd-layout6-registers.csv", "ecd-layout6-fields.csv");
        return &tables;
    }
    if (version == "5.00") {
        static const LayoutTables tables =
            older("ECD leiaute 5", "ecd-layout5-registers.csv", "ecd-layout5-fields.csv");
        return &tables;
    }
    // The layouts of 2012 to 2015 have no official tables here: they are written as layout
    // 5's registers with the fields that differ, without the verification term of a substitute
    // book and without block K.
    if (version == "4.00" || version == "3.00" || version == "1.00") {
        static const std::string_view without[] = {"J801", "K001", "K030", "K100", "K110", "K115",
                                                   "K200", "K210", "K300", "K310", "K315", "K990"};
        // Calls this same function for layout 5, which builds that table first if need be. The
        // branch above handles "5.00", so the pointer is never null here.
        const auto derivedFrom5 = [&](const char* name, std::span<const FieldList> lists) {
            return ecdByVersion("5.00")->derived(name, lists, without);
        };
        // The fields of 0000 in record order. Each older layout takes a leading part of this list:
        // all 19 for layout 4, 18 without IDENT_MF for layout 3, and the first 10, up to
        // IND_SIT_ESP, for layout 1. A change of order here alters all three.
        const std::vector<std::string_view> opening = {"LECD",
                                                       "DT_INI",
                                                       "DT_FIN",
                                                       "NOME",
                                                       "CNPJ",
                                                       "UF",
                                                       "IE",
                                                       "COD_MUN",
                                                       "IM",
                                                       "IND_SIT_ESP",
                                                       "IND_SIT_INI_PER",
                                                       "IND_NIRE",
                                                       "IND_FIN_ESC",
                                                       "COD_HASH_SUB",
                                                       "NIRE_SUBST",
                                                       "IND_GRANDE_PORTE",
                                                       "TIP_ECD",
                                                       "COD_SCP",
                                                       "IDENT_MF"};
        const auto first = [&](std::size_t count) {
            return std::vector<std::string_view>(opening.begin(),
                                                 opening.begin() + static_cast<long>(count));
        };
        // Layouts 4 and 3 use all ten; layout 1 takes the first five, up to IND_CRC.
        const std::vector<std::string_view> signatories = {
            "IDENT_NOM", "IDENT_CPF_CNPJ", "IDENT_QUALIF", "COD_ASSIN",   "IND_CRC",
            "EMAIL",     "FONE",           "UF_CRC",       "NUM_SEQ_CRC", "DT_CRC"};
        const std::vector<std::string_view> result = {"COD_AGL", "NIVEL_AGL", "DESCR_COD_AGL",
                                                      "VL_CTA", "IND_VL"};
        if (version == "4.00") {
            // The lists are filled at the first call only. Their views point at string literals,
            // so they stay valid after the local vectors are gone.
            static const FieldList lists[] = {{"0000", first(19)}, {"J930", signatories}};
            static const LayoutTables tables = derivedFrom5("ECD leiaute 4", lists);
            return &tables;
        }
        if (version == "3.00") {
            static const FieldList lists[] = {
                {"0000", first(18)}, {"J150", result}, {"J930", signatories}};
            static const LayoutTables tables = derivedFrom5("ECD leiaute 3", lists);
            return &tables;
        }
        // Only "1.00" gets this far, as the other two versions have returned above.
        static const FieldList lists[] = {
            {"0000", first(10)},
            {"I030",
             {"DNRC_ABERT", "NUM_ORD", "NAT_LIVR", "QTD_LIN", "NOME", "NIRE", "CNPJ", "DT_ARQ",
              "DT_ARQ_CONV", "DESC_MUN"}},
            {"J100",
             {"COD_AGL", "NIVEL_AGL", "IND_GRP_BAL", "DESCR_COD_AGL", "VL_CTA", "IND_DC_BAL"}},
            {"J150", result},
            {"J930", {signatories.begin(), signatories.begin() + 5}}};
        static const LayoutTables tables = derivedFrom5("ECD leiaute 1", lists);
        return &tables;
    }
    return nullptr;
}

const LayoutTables& LayoutTables::ecfLayout9()
{
    static const LayoutTables tables(SpedKind::Ecf, "ECF leiaute 9",
                                     embeddedLayoutFile("ecf-layout9-registers.csv"),
                                     embeddedLayoutFile("ecf-layout9-fields.csv"));
    return tables;
}

const LayoutTables* LayoutTables::ecfByVersion(std::string_view version)
{
    static const auto official = [](const char* name, const char* registers, const char* fields) {
        return LayoutTables(SpedKind::Ecf, name, embeddedLayoutFile(registers),
                            embeddedLayoutFile(fields));
    };
    if (version == "0009")
        return &ecfLayout9();
    // Layouts 7 and 8 have no official tables here: they are layout 9's registers and fields.
    if (version == "0008") {
        // With no lists and nothing to drop, every register and field is copied as it is; the name
        // differs and the fields are no longer marked official.
        static const LayoutTables tables = ecfLayout9().derived("ECF leiaute 8", {}, {});
        return &tables;
    }
    if (version == "0007") {
        static const LayoutTables tables = ecfLayout9().derived("ECF leiaute 7", {}, {});
        return &tables;
    }
    if (version == "0006") {
        static const LayoutTables tables =
            official("ECF leiaute 6", "ecf-layout6-registers.csv", "ecf-layout6-fields.csv");
        return &tables;
    }
    if (version == "0005") {
        static const LayoutTables tables =
            official("ECF leiaute 5", "ecf-layout5-registers.csv", "ecf-layout5-fields.csv");
        return &tables;
    }
    if (version == "0004") {
        static const LayoutTables tables =
            official("ECF leiaute 4", "ecf-layout4-registers.csv", "ecf-layout4-fields.csv");
        return &tables;
    }
    // Layout 3's extraction lost most of 0010 and added a stray field to 9999: their fields
    // are those of layout 4. Layouts 1 and
    // 2 are layout 3 with the RTT's fields in 0010 and without the country-by-country one.
    static const std::vector<std::string_view> parameters = {
        "HASH_ECF_ANTERIOR", "OPT_REFIS",     "OPT_PAES",       "FORMA_TRIB",
        "FORMA_APUR",        "COD_QUALIF_PJ", "FORMA_TRIB_PER", "MES_BAL_RED",
        "TIP_ESC_PRE",       "TIP_ENT",       "FORMA_APUR_I",   "APUR_CSLL"};
    // Shared by the three oldest versions, so it is built for any version that matched nothing
    // above, even one that ends in nullptr.
    static const LayoutTables layout3 =
        official("ECF leiaute 3", "ecf-layout3-registers.csv", "ecf-layout3-fields.csv");
    if (version == "0003") {
        // Layout 3 ends 0010 with one field after the twelve shared ones; layouts 1 and 2 put two
        // others in that place.
        std::vector<std::string_view> fields = parameters;
        fields.push_back("IND_REC_RECEITA");
        static const FieldList lists[] = {{"0010", fields}, {"9999", {"QTD_LIN"}}};
        static const LayoutTables tables = layout3.derived("ECF leiaute 3", lists, {});
        return &tables;
    }
    if (version == "0002" || version == "0001") {
        std::vector<std::string_view> fields = parameters;
        fields.push_back("OPT_EXT_RTT");
        fields.push_back("DIF_FCONT");
        // The table of layout 3 has to contain 0020, as its fields are read straight away.
        const RegisterRule* indicators = layout3.find("0020");
        std::vector<std::string_view> codes;
        // The views collected here point into layout3, which is static, so the static list below
        // can keep them.
        for (const FieldRule& field : indicators->fields) {
            if (field.code != "IND_PAIS_A_PAIS")
                codes.push_back(field.code);
        }
        static const std::string_view without[] = {"W001", "W100", "W200", "W250", "W300", "W990"};
        // Filled once, by whichever of the two versions is asked for first, so nothing in it may
        // depend on the version.
        static const FieldList lists[] = {{"0010", fields}, {"0020", codes}, {"9999", {"QTD_LIN"}}};
        // The two layouts share registers and fields and differ only in name; asking for either
        // builds both.
        static const LayoutTables layout2 = layout3.derived("ECF leiaute 2", lists, without);
        static const LayoutTables layout1 = layout3.derived("ECF leiaute 1", lists, without);
        return version == "0002" ? &layout2 : &layout1;
    }
    return nullptr;
}

} // namespace norva::sped
