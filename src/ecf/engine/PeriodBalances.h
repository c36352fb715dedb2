#pragma once

#include "EcfRun.h"
#include "platform/db/Date.h"

#include <optional>
#include <string>
#include <vector>

namespace norva::ecf {

// One computation period of the ECF (K030): its code and its days.
struct ComputationPeriod
{
    std::string code; // PER_APUR: A00 to A12, T01 to T04
    db::Date start;
    db::Date end;

    friend bool operator==(const ComputationPeriod&, const ComputationPeriod&) = default;
};

// What decides the periods, as the closing states it.
struct PeriodRule
{
    std::optional<std::string> computationForm; // 'A' annual, 'T' quarterly
    std::optional<std::string> taxationForm;    // 1 to 9
    std::optional<std::string> presumedBooks;   // 'L' or 'C'
    // The monthly estimate's basis ('E' gross revenue, 'B' balance sheet): one character for
    // every month, or twelve, one per month.
    std::optional<std::string> monthlyEstimate;
    db::Date initial;
    db::Date final;
    // Which quarters and months the layout lists, and their days.
    EcfLayout::PeriodList list = EcfLayout::PeriodList::Covered;
};

// Whether the closing's form of taxation has accounting blocks: real profit in any of its
// combinations (1 to 4), or presumed, arbitrated, immune or exempt (5, 7, 8, 9) when it keeps
// full books ('C').
bool keepsAccountingBlocks(const std::optional<std::string>& taxationForm,
                           const std::optional<std::string>& presumedBooks);

// Whether the closing's form of taxation is real profit, alone or with presumed or arbitrated
// profit in some quarters (1 to 4): the blocks of real profit (L, M) belong to it.
bool realProfit(const std::optional<std::string>& taxationForm);

// The computation periods in PER_APUR order: the quarters the closing reaches (quarterly
// computation, or annual on real profit or arbitrated, form 2), or the year (A00) with the
// months whose estimate is made on a balance sheet ('B'), each from the closing's first day to
// the end of its month. Every period lies within the closing's dates. None when the form of
// taxation has no accounting blocks. The layouts of 2014 to 2016 list every quarter and month
// of the year from its first day, and that of 2017 those the closing's last month reaches,
// the last ending on the closing's last day.
std::vector<ComputationPeriod> computationPeriods(const PeriodRule& rule);

// The same from a run's closing.
std::vector<ComputationPeriod> computationPeriods(const EcfRun& run);

// Reads the daily balances of the company over the branch list once, and the closing entries
// (ORIGEM 9) of the closing's dates, into pg_temp.ecf_saldo_periodo: per period and account,
// the account's own (not rolled up) balance before the period at the head office
// (anterior_matriz) and at the branches (anterior_filial), its debits and credits in the
// period, and those of the closing entries among them (debito_encerramento,
// credito_encerramento). Period 0 is the whole closing, period n the n-th of `periods`. Only
// accounts with a figure other than zero have a row. Then the chart of the file
// (pg_temp.ecf_plano: every account J050 holds), the mapping in force of each account per
// period (pg_temp.ecf_mapeamento), and over them the balances the blocks state with their
// referential accounts: pg_temp.ecf_patrimonial (K155, K156, L100) and pg_temp.ecf_resultado
// (K355, K356, L300).
void preparePeriodBalances(EcfRun& run, const std::vector<ComputationPeriod>& periods);

// Prepares the run's period balances, for its computation periods, unless done already.
void ensurePeriodBalances(EcfRun& run);

// The temporary table preparePeriodBalances fills.
inline constexpr const char* kPeriodBalances = "pg_temp.ecf_saldo_periodo";

} // namespace norva::ecf
