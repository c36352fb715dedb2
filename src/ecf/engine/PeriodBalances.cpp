#include "PeriodBalances.h"

#include "platform/db/SqlText.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace norva::ecf {

namespace {

db::Date lastDayOf(int year, int month)
{
    return db::Date(year, month, db::Date::daysInMonth(year, month));
}

std::string twoDigits(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Whether the estimate of month m (1 to 12) is made on a balance sheet.
bool balanceSheetMonth(const std::optional<std::string>& estimate, int m)
{
    if (!estimate || estimate->empty())
        return false;
    const std::string& e = *estimate;
    const char c = e.size() >= 12 ? e[static_cast<std::size_t>(m - 1)] : e.front();
    return c == 'B';
}

// Banded movements: per account and band of days (cut at every period's first day and the
// day after its last), the daily balances over the branch list and the closing entries.
// $1 company, $2 bands (date[]), $3 branches (int[]), $4 and $5 the period starts and the days
// after their ends (date[], the whole closing first).
const char* const kInsert = R"(
with faixa as (
    select s.codigo_conta_contabil as conta,
           width_bucket(s.data, $2::date[]) as faixa,
           sum(case when s.id_filial is not null then s.total_debito - s.total_credito
                    else 0 end) as filial,
           sum(case when s.id_filial is null then s.total_debito - s.total_credito
                    else 0 end) as matriz,
           sum(s.total_debito) as debito,
           sum(s.total_credito) as credito,
           0::numeric as debito_encerramento,
           0::numeric as credito_encerramento
      from norva_fis.saldo_conta s
      join norva_fis.conta_contabil f on f.codigo_conta_contabil = s.codigo_conta_contabil
     where f.codigo_empresa = $1::int
       and s.data < (select max(d) from unnest($2::date[]) d)
       and (s.id_filial = any ($3::int[]) or s.id_filial is null and 0 = any ($3::int[]))
     group by 1, 2
    union all
    select i.codigo_conta_contabil,
           width_bucket(l.data, $2::date[]),
           0, 0, 0, 0,
           sum(i.valor) filter (where i.tipo = 'D'),
           sum(i.valor) filter (where i.tipo = 'C')
      from norva_fis.lancamento_contabil l
      join norva_fis.item_lancamento_contabil i
        on i.id_lancamento_contabil = l.id_lancamento_contabil
     where l.codigo_empresa = $1::int
       and l.data >= (select min(d) from unnest($2::date[]) d)
       and l.data < (select max(d) from unnest($2::date[]) d)
       and l.origem = 9
       and (i.id_filial = any ($3::int[]) or i.id_filial is null and 0 = any ($3::int[]))
     group by 1, 2
),
periodo as (
    select p.n - 1 as n,
           array_position($2::date[], p.inicio) as primeira,
           array_position($2::date[], p.depois) as depois
      from unnest($4::date[], $5::date[]) with ordinality as p (inicio, depois, n)
),
saldo as (
    select p.n, f.conta,
           coalesce(sum(f.filial) filter (where f.faixa < p.primeira), 0) as anterior_filial,
           coalesce(sum(f.matriz) filter (where f.faixa < p.primeira), 0) as anterior_matriz,
           coalesce(sum(f.debito) filter (where f.faixa >= p.primeira
                                            and f.faixa < p.depois), 0) as debito,
           coalesce(sum(f.credito) filter (where f.faixa >= p.primeira
                                             and f.faixa < p.depois), 0) as credito,
           coalesce(sum(f.debito_encerramento) filter (where f.faixa >= p.primeira
                                                         and f.faixa < p.depois), 0)
               as debito_encerramento,
           coalesce(sum(f.credito_encerramento) filter (where f.faixa >= p.primeira
                                                          and f.faixa < p.depois), 0)
               as credito_encerramento
      from faixa f
     cross join periodo p
     group by p.n, f.conta
)
insert into pg_temp.ecf_saldo_periodo
select * from saldo
 where anterior_filial <> 0 or anterior_matriz <> 0 or debito <> 0 or credito <> 0)";

// The chart of the file (J050): the company's accounts whose line of parents reaches an account
// of level 1 and that are active with a figure in the closing (their own or a descendant's,
// classifications compared by whole segments), with every account above them, active or not,
// so that each parent named is in the chart. $1 company.
const char* const kChart = R"(
insert into pg_temp.ecf_plano
with recursive arvore as (
    select c.codigo_conta_contabil as conta
      from norva_fis.conta_contabil c
     where c.codigo_empresa = $1::int
       and norva_fis.pkg_conta_contabil_nivel(c.classificacao) = 1
    union
    select f.codigo_conta_contabil
      from arvore a
      join norva_fis.conta_contabil f on f.sequencial_pai = a.conta
     where norva_fis.pkg_conta_contabil_nivel(f.classificacao) is not null
),
com_dados as (
    select distinct array_to_string((string_to_array(btrim(f.classificacao), '.'))[1:n], '.')
               as classificacao
      from pg_temp.ecf_saldo_periodo s
      join norva_fis.conta_contabil f on f.codigo_conta_contabil = s.conta
     cross join lateral generate_series(
               1, cardinality(string_to_array(btrim(f.classificacao), '.'))) n
     where s.periodo = 0
),
escrita as (
    select c.codigo_conta_contabil as conta, c.sequencial_pai as pai
      from norva_fis.conta_contabil c
      join arvore a on a.conta = c.codigo_conta_contabil
     where c.ativa = 1
       and btrim(c.classificacao) in (select d.classificacao from com_dados d)
    union
    select p.codigo_conta_contabil, p.sequencial_pai
      from escrita e
      join norva_fis.conta_contabil p on p.codigo_conta_contabil = e.pai
)
select distinct e.conta from escrita e)";

// The one mapping in force of every account, per period (0 the whole closing). $1 company,
// $2 referential plan, $3 and $4 the periods' first and last days (date[], the closing first).
const char* const kMappings = R"(
insert into pg_temp.ecf_mapeamento
select p.n - 1, m.codigo_conta_contabil, m.id_plano_contas_referencial
  from unnest($3::date[], $4::date[]) with ordinality as p (inicio, fim, n)
 cross join lateral norva_fis.pkg_conta_contabil_referencial_em_vigor($1::int, $2::int,
                                                                       p.inicio, p.fim) m)";

// The balances the file states per period, each with its account's referential account in
// force (null when none): the patrimonial ones (K155, L100) of the active analytic accounts of
// the chart of groups 1 to 3 with an opening balance, debits or credits; the result ones
// (K355, L300) of its active analytic accounts of group 4 with movements other than the
// closing entries, which are the period's own result before its closing.
const char* const kBalanceViews = R"(
create or replace temp view ecf_patrimonial as
select s.periodo, s.conta, s.anterior_filial + s.anterior_matriz as abertura, s.debito,
       s.credito, m.referencial
  from pg_temp.ecf_saldo_periodo s
  join pg_temp.ecf_plano pl on pl.conta = s.conta
  join norva_fis.conta_contabil cc on cc.codigo_conta_contabil = s.conta
  left join pg_temp.ecf_mapeamento m on m.periodo = s.periodo and m.conta = s.conta
 where cc.ativa = 1
   and cc.grupo_contas <= 3
   and not exists (select 1 from norva_fis.conta_contabil x
                    where x.sequencial_pai = cc.codigo_conta_contabil)
   and abs(s.anterior_filial + s.anterior_matriz) + abs(s.debito) + abs(s.credito) > 0;
create or replace temp view ecf_resultado as
select s.periodo, s.conta,
       (s.debito - s.debito_encerramento) - (s.credito - s.credito_encerramento) as movimento,
       m.referencial
  from pg_temp.ecf_saldo_periodo s
  join pg_temp.ecf_plano pl on pl.conta = s.conta
  join norva_fis.conta_contabil cc on cc.codigo_conta_contabil = s.conta
  left join pg_temp.ecf_mapeamento m on m.periodo = s.periodo and m.conta = s.conta
 where cc.ativa = 1
   and cc.grupo_contas = 4
   and not exists (select 1 from norva_fis.conta_contabil x
                    where x.sequencial_pai = cc.codigo_conta_contabil)
   and (s.debito <> s.debito_encerramento or s.credito <> s.credito_encerramento))";

} // namespace

bool keepsAccountingBlocks(const std::optional<std::string>& taxationForm,
                           const std::optional<std::string>& presumedBooks)
{
    if (!taxationForm)
        return false;
    const std::string& form = *taxationForm;
    if (form == "1" || form == "2" || form == "3" || form == "4")
        return true;
    return (form == "5" || form == "7" || form == "8" || form == "9") && presumedBooks &&
           *presumedBooks == "C";
}

bool realProfit(const std::optional<std::string>& taxationForm)
{
    return taxationForm && (*taxationForm == "1" || *taxationForm == "2" || *taxationForm == "3" ||
                            *taxationForm == "4");
}

namespace {

// The periods of the layouts before 2018, each from the first day of the closing's first year
// (but A00) to its last day in the closing's last year.
std::vector<ComputationPeriod> wholeYearPeriods(const PeriodRule& rule, bool quarterly)
{
    std::vector<ComputationPeriod> periods;
    const bool upToLastMonth = rule.list == EcfLayout::PeriodList::UpToLastMonth;
    const int first = rule.initial.year(), last = rule.final.year();
    const int lastMonth = rule.final.month();
    // A period is there when the closing's last month reaches `reached`.
    const auto add = [&](std::string code, int fromMonth, int toMonth, int reached) {
        if (upToLastMonth && lastMonth < reached)
            return;
        db::Date end = lastDayOf(last, toMonth);
        if (upToLastMonth && toMonth == 12)
            end = rule.final;
        periods.push_back({std::move(code), db::Date(first, fromMonth, 1), end});
    };
    if (quarterly) {
        for (int q = 1; q <= 4; ++q)
            add("T" + twoDigits(q), 3 * q - 2, 3 * q, 3 * q - 2);
        return periods;
    }
    if (*rule.computationForm != "A")
        return periods;
    periods.push_back({"A00", rule.initial, rule.final});
    for (int m = 1; m <= 12; ++m) {
        if (balanceSheetMonth(rule.monthlyEstimate, m))
            add("A" + twoDigits(m), 1, m, m);
    }
    return periods;
}

} // namespace

std::vector<ComputationPeriod> computationPeriods(const PeriodRule& rule)
{
    std::vector<ComputationPeriod> periods;
    if (!keepsAccountingBlocks(rule.taxationForm, rule.presumedBooks) || !rule.computationForm ||
        rule.final < rule.initial)
        return periods;
    const bool quarterly =
        *rule.computationForm == "T" || (*rule.computationForm == "A" && rule.taxationForm == "2");
    if (rule.list != EcfLayout::PeriodList::Covered)
        return wholeYearPeriods(rule, quarterly);
    const int year = rule.initial.year();
    // A period outside the closing is clipped to its dates: the file covers those days only.
    const auto clipped = [&](std::string code, db::Date start, db::Date end) {
        start = std::max(start, rule.initial);
        end = std::min(end, rule.final);
        if (start <= end)
            periods.push_back({std::move(code), start, end});
    };
    if (quarterly) {
        for (int q = 1; q <= 4; ++q)
            clipped("T" + twoDigits(q), db::Date(year, 3 * q - 2, 1), lastDayOf(year, 3 * q));
        return periods;
    }
    if (*rule.computationForm != "A")
        return periods;
    periods.push_back({"A00", rule.initial, rule.final});
    for (int m = 1; m <= 12; ++m) {
        if (balanceSheetMonth(rule.monthlyEstimate, m) && db::Date(year, m, 1) <= rule.final &&
            lastDayOf(year, m) >= rule.initial)
            clipped("A" + twoDigits(m), rule.initial, lastDayOf(year, m));
    }
    return periods;
}

std::vector<ComputationPeriod> computationPeriods(const EcfRun& run)
{
    return computationPeriods({run.computationForm, run.taxationForm, run.presumedBooks,
                               run.monthlyEstimate, run.initial, run.final, run.layout.periodList});
}

void preparePeriodBalances(EcfRun& run, const std::vector<ComputationPeriod>& periods)
{
    std::set<db::Date> cuts = {run.initial, run.final.addDays(1)};
    std::vector<std::string> starts = {run.initialIso}, ends = {run.finalIso},
                             daysAfter = {run.final.addDays(1).toIso()};
    for (const auto& period : periods) {
        cuts.insert(period.start);
        cuts.insert(period.end.addDays(1));
        starts.push_back(period.start.toIso());
        ends.push_back(period.end.toIso());
        daysAfter.push_back(period.end.addDays(1).toIso());
    }
    std::vector<std::string> bands;
    for (const auto& cut : cuts)
        bands.push_back(cut.toIso());

    if (run.conn.exec("select to_regclass('pg_temp.ecf_saldo_periodo')", {}).isNull(0, 0))
        run.conn.exec(std::string_view("create temp table ecf_saldo_periodo (periodo integer,"
                                       " conta integer, anterior_filial numeric,"
                                       " anterior_matriz numeric, debito numeric,"
                                       " credito numeric, debito_encerramento numeric,"
                                       " credito_encerramento numeric);"
                                       " create temp table ecf_plano (conta integer primary key);"
                                       " create temp table ecf_mapeamento (periodo integer,"
                                       " conta integer, referencial integer,"
                                       " primary key (periodo, conta))"));
    run.conn.exec("truncate pg_temp.ecf_saldo_periodo, pg_temp.ecf_plano,"
                  " pg_temp.ecf_mapeamento",
                  {});
    const std::string company = std::to_string(run.company);
    run.conn.exec(kInsert, {company, db::sqlArray(bands), run.branches, db::sqlArray(starts),
                            db::sqlArray(daysAfter)});
    run.conn.exec("analyze pg_temp.ecf_saldo_periodo", {});
    run.conn.exec(kChart, {company});
    run.conn.exec(kMappings,
                  {company, run.referentialPlan, db::sqlArray(starts), db::sqlArray(ends)});
    run.conn.exec(std::string_view("analyze pg_temp.ecf_plano; analyze pg_temp.ecf_mapeamento"));
    run.conn.exec(std::string_view(kBalanceViews));
    run.periodBalancesPrepared = true;
}

void ensurePeriodBalances(EcfRun& run)
{
    if (!run.periodBalancesPrepared)
        preparePeriodBalances(run, computationPeriods(run));
}

} // namespace norva::ecf
