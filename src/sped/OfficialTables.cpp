/*
 * Turns embedded text tables into hash maps from a code to its days in force. The constructor does
 * all the parsing: it takes the version from the first line and the layout from the header, then
 * stores one entry per row. The accessors hold each table as a function-local static, so a table
 * is parsed on first request and not changed afterwards, and the pointers and views handed out by
 * lookups stay good while the program runs.
 */
#include "OfficialTables.h"

#include "EmbeddedFiles.h"
#include "sped/Digits.h"

#include <stdexcept>

namespace norva::sped {

namespace {

// Cuts the first line off `text` and returns it without its line ending. A last line with no line
// feed is returned whole and leaves `text` empty, which is what ends the caller's loop.
std::string_view nextLine(std::string_view& text)
{
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

// Counts columns from 0: in "1.01|Caixa|01012020", index 2 gives "01012020". A row with too few
// columns gives an empty view, which dayOf() then turns into 0.
std::string_view column(std::string_view line, int index)
{
    for (int i = 0; i < index; ++i) {
        const std::size_t bar = line.find('|');
        if (bar == std::string_view::npos)
            return {};
        line.remove_prefix(bar + 1);
    }
    return line.substr(0, line.find('|'));
}

// DDMMYYYY -> YYYYMMDD; 0 for anything else (an open end).
int dayOf(std::string_view ddmmyyyy)
{
    // Year first makes the numbers sort as dates: "31122023" becomes 20231231, so inForce() can
    // compare plain integers.
    if (ddmmyyyy.size() != 8 || !allDigits(ddmmyyyy))
        return 0;
    int value = 0;
    for (const char c : ddmmyyyy.substr(4, 4))
        value = value * 10 + (c - '0');
    for (const char c : ddmmyyyy.substr(2, 2))
        value = value * 10 + (c - '0');
    for (const char c : ddmmyyyy.substr(0, 2))
        value = value * 10 + (c - '0');
    return value;
}

} // namespace

OfficialTable::OfficialTable(std::string_view file, std::string title, bool withNames)
{
    std::string_view text = embeddedOfficialTable(file);
    // "# versão=13", then the header, then the rows.
    const std::string_view first = nextLine(text);
    const std::size_t equals = first.find('=');
    // A missing text fails here as well, since an empty first line has no '='.
    if (text.empty() || equals == std::string_view::npos)
        throw std::runtime_error("tabela oficial ausente ou sem versão: " + std::string(file));
    m_title = std::move(title) + " (versão " + std::string(first.substr(equals + 1)) + ")";
    const std::string_view header = nextLine(text);
    // The referential charts say which codes are analytic; the other tables hold codes only.
    const bool typed = column(header, 5) == "TIPO";
    while (!text.empty()) {
        const std::string_view line = nextLine(text);
        const std::string_view code = column(line, 0);
        if (code.empty())
            continue;
        Code entry;
        entry.from = dayOf(column(line, 2));
        entry.to = dayOf(column(line, 3));
        entry.analytic = !typed || column(line, 5) == "A";
        if (m_earliest == 0 || entry.from < m_earliest)
            m_earliest = entry.from;
        // emplace keeps the first row of a repeated code and ignores later ones, here and in the
        // names.
        m_codes.emplace(code, entry);
        if (withNames)
            m_names.emplace(code, column(line, 1));
    }
}

const OfficialTable::Code* OfficialTable::find(std::string_view code) const
{
    const auto it = m_codes.find(std::string(code));
    return it == m_codes.end() ? nullptr : &it->second;
}

std::string_view OfficialTable::name(std::string_view code) const
{
    const auto it = m_names.find(std::string(code));
    return it == m_names.end() ? std::string_view() : std::string_view(it->second);
}

const OfficialTable& OfficialTable::referential(char plan, Statement statement)
{
    // The first call builds all six charts, whichever plan it asks for, so a fault in any one of
    // them surfaces then.
    static const OfficialTable l100a("referential-L100A-v13.txt", "tabela L100A");
    static const OfficialTable l100b("referential-L100B-v6.txt", "tabela L100B");
    static const OfficialTable l100c("referential-L100C-v4.txt", "tabela L100C");
    static const OfficialTable l300a("referential-L300A-v4.txt", "tabela L300A");
    static const OfficialTable l300b("referential-L300B-v2.txt", "tabela L300B");
    static const OfficialTable l300c("referential-L300C-v2.txt", "tabela L300C");
    const bool balance = statement == Statement::BalanceSheet;
    switch (plan) {
    case 'A':
        return balance ? l100a : l300a;
    case 'B':
        return balance ? l100b : l300b;
    case 'C':
        return balance ? l100c : l300c;
    }
    // Reached for any letter but the three above; callers must settle that the plan has a table
    // first.
    throw std::invalid_argument("plano referencial sem tabela: " + std::string(1, plan));
}

const OfficialTable& OfficialTable::municipalities()
{
    static const OfficialTable table("municipalities-v3.txt", "tabela de municípios");
    return table;
}

const OfficialTable& OfficialTable::signatoryQualifications()
{
    static const OfficialTable table("signatory-qualifications-v3.txt",
                                     "tabela de qualificação dos signatários");
    return table;
}

const OfficialTable& OfficialTable::referentialPlanTypes()
{
    // The only table read with its names; name() finds nothing in the others.
    static const OfficialTable table("referential-plan-types-v1.txt",
                                     "tabela de planos referenciais", true);
    return table;
}

} // namespace norva::sped
