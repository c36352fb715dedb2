#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace norva::sped {

// One code table the revenue service publishes with its validation program (the files of
// official-tables/): its codes with the days they are in force. Read once, on first use.
class OfficialTable
{
public:
    struct Code
    {
        int from = 0;         // first day in force, as YYYYMMDD
        int to = 0;           // last day in force; 0 while still in force
        bool analytic = true; // referential charts: 'A' (analytic) rather than 'S'
        bool inForce(int start, int end) const { return from <= end && (to == 0 || to >= start); }
    };

    // The referential chart of a plan ('A' legal entities in general, 'B' financial
    // institutions, 'C' insurers): its balance sheet (L100) or its income statement (L300).
    enum class Statement
    {
        BalanceSheet,
        Result
    };
    static const OfficialTable& referential(char plan, Statement statement);
    static const OfficialTable& municipalities();
    static const OfficialTable& signatoryQualifications();
    // The names of the referential plan types ("1" PJ em Geral ...).
    static const OfficialTable& referentialPlanTypes();

    // "tabela L100A (versão 13)", as a problem names the table a code is missing from.
    const std::string& title() const { return m_title; }
    // The first day of the table's oldest code, as YYYYMMDD.
    int earliest() const { return m_earliest; }
    const Code* find(std::string_view code) const;
    // The second column of the code's row (its name or description), for a table read with
    // its names; empty otherwise.
    std::string_view name(std::string_view code) const;

private:
    OfficialTable(std::string_view file, std::string title, bool withNames = false);

    std::string m_title;
    int m_earliest = 0;
    std::unordered_map<std::string, Code> m_codes;
    std::unordered_map<std::string, std::string> m_names;
};

} // namespace norva::sped
