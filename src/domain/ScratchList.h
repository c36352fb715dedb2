#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace norva::db {
class Connection;
}

namespace norva::domain {

// Every list of the session's scratch table (norva.clausula_in) that the module or the suite's
// routines use. Kept in one registry so that two areas never share a key.
enum class ScratchKey : int
{
    // Branches a generation covers (id_filial; 0 is the head office).
    SelectedBranches = 3,
    // Branches of the companies a consolidated closing consolidates, and the head office.
    ConsolidatedBranches = 4,
    // Accounts the chart must show because block K or a result statement names them.
    NamedChartAccounts = 5,
    // Parents of the accounts the chart writes.
    ChartParents = 6,
    // Final and initial balances of the result accounts, left by
    // norva_fis.pkg_conta_contabil_saldo_conta_dre for each closing date.
    ResultFinalBalances = 20,
    ResultInitialBalances = 21,
};

// The key as it is written in a statement's text.
std::string keyText(ScratchKey key);

// The session's scratch lists: each session reaches only its own rows, and a list lives until
// it is cleared or the session ends.
class ScratchList
{
public:
    explicit ScratchList(db::Connection& connection);

    void clear(ScratchKey key);
    // A number as its exact decimal text ("12", "-3.50").
    void addNumber(ScratchKey key, std::string_view decimalText);
    // Whole numbers, in one statement.
    void addNumbers(ScratchKey key, const std::vector<long long>& numbers);
    // A date or a timestamp in ISO form ("2026-12-15", "2026-12-15 10:30:00").
    void addDate(ScratchKey key, std::string_view isoDate);
    void addText(ScratchKey key, std::string_view text);

    // The distinct numbers of a list, as integers in ascending order.
    std::vector<long long> integers(ScratchKey key) const;

private:
    db::Connection& m_connection;
};

} // namespace norva::domain
