/*
 * Sums the daily balances into a temporary table by account and band of days. prepareMovements
 * collects the cut dates, stores them in run.bands and fills the table with them; queries then
 * find a date's band through bandOf. Both sides must use the same run.bands, since a band is just
 * a position in that array.
 */
#include "Movements.h"

#include "ChartSql.h"
#include "MonthList.h"
#include "platform/db/SqlText.h"

#include <set>

namespace norva::ecd {

namespace {

// $1 company, $2 bands (date[]), $3 branches.
const std::string kInsert = R"(
insert into pg_temp.ecd_movimento (conta, faixa, filial, matriz, debito, credito)
select s.codigo_conta_contabil,
       width_bucket(s.data, $2::date[]),
       sum(case when s.id_filial is not null then s.total_debito - s.total_credito else 0 end),
       sum(case when s.id_filial is null then s.total_debito - s.total_credito else 0 end),
       sum(s.total_debito),
       sum(s.total_credito)
  from norva_fis.saldo_conta s
  join norva_fis.conta_contabil f on f.codigo_conta_contabil = s.codigo_conta_contabil
 where f.codigo_empresa = $1::int
   and s.data < (select max(d) from unnest($2::date[]) d)
   and )" + sql::inBranches("s", "$3") +
                            R"(
 group by 1, 2)";

} // namespace

// Matches by equality and counts from 1, as width_bucket does on the same array. The date must be
// one of the cuts: for any other the result is null.
std::string bandOf(const std::string& bands, const std::string& date)
{
    return "array_position(" + bands + ", " + date + ")";
}

void prepareMovements(EcdRun& run)
{
    // The set sorts the dates and merges equal ones, and width_bucket needs its array ascending. A
    // band starts on its date, so the end of a span is cut at the day after: a period ending 31
    // January is cut at 1 February, the same cut its last month adds.
    std::set<db::Date> cuts = {run.initial, run.final.addDays(1)};
    for (const auto& month : balanceMonths(run.initial, run.final)) {
        cuts.insert(month.first);
        cuts.insert(month.last.addDays(1));
    }
    for (const auto& closing : run.statementClosings) {
        // The result statement's balances run up to the end of each closing date and of the
        // fiscal year before.
        cuts.insert(db::Date::parse(closing.closingDate).addDays(1));
        if (!closing.previousYearEnd.empty())
            cuts.insert(db::Date::parse(closing.previousYearEnd).addDays(1));
        // The closing of the year before adds only the two cuts above, not those of its fiscal
        // year.
        if (closing.previousYear)
            continue;
        cuts.insert(db::Date::parse(closing.fiscalYearStart));
        cuts.insert(db::Date::parse(closing.fiscalYearEnd).addDays(1));
    }
    std::vector<std::string> bands;
    for (const auto& cut : cuts)
        bands.push_back(cut.toIso());
    run.bands = db::sqlArray(bands);

    // to_regclass is null while the table does not exist. A later run on the same session finds it
    // and only empties it.
    if (run.conn.exec("select to_regclass('pg_temp.ecd_movimento')").isNull(0, 0))
        run.conn.exec("create temp table ecd_movimento (conta integer, faixa integer,"
                      " filial numeric, matriz numeric, debito numeric, credito numeric)");
    run.conn.exec("truncate pg_temp.ecd_movimento");
    // The last cut is only an upper bound: the insert takes days strictly before it.
    run.conn.exec(kInsert, {std::to_string(run.company), run.bands, run.branches});
    // Autovacuum does not process temporary tables, so the planner gets its statistics from here.
    run.conn.exec("analyze pg_temp.ecd_movimento");
}

} // namespace norva::ecd
