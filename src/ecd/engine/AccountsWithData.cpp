#include "AccountsWithData.h"

#include "ChartSql.h"
#include "Movements.h"

namespace norva::ecd {

namespace {

// The totals of an account take in every account of its company whose classification is its
// own or lies under it (segments are compared whole: "1.1" does not take in "1.10"). `own` is
// a query of the accounts' own totals (conta, anterior_filial, anterior_matriz, debito,
// credito); $1 companies (int[]), $2 closing, $3 origin.
std::string insertWithData(const std::string& own, bool withCounterparts)
{
    std::string query = R"(
insert into pg_temp.ecd_conta_com_dados (codigo_empresa, classificacao, origem)
with proprio as ()" + own +
                        R"(),
acima as (
    select f.codigo_empresa, a.classificacao, p.anterior_filial, p.anterior_matriz, p.debito,
           p.credito
      from proprio p
      join norva_fis.conta_contabil f on f.codigo_conta_contabil = p.conta)" +
                        sql::kLevelsOfAccount + R"(
)
select c.codigo_empresa, btrim(c.classificacao), $3::smallint
  from acima a
  join norva_fis.conta_contabil c
    on c.codigo_empresa = a.codigo_empresa and btrim(c.classificacao) = a.classificacao
 group by c.codigo_conta_contabil, c.codigo_empresa, c.classificacao
having sum(a.anterior_filial) <> 0 or sum(a.anterior_matriz) <> 0 or sum(a.debito) <> 0
    or sum(a.credito) <> 0
union
select c.codigo_empresa, btrim(c.classificacao), $3::smallint
  from norva_fis.conta_contabil c
 where c.codigo_empresa = any ($1::int[])
   and c.codigo_conta_contabil in (select v.contra_partida from norva_fis.ecd_valor_eliminado v
                                    where v.id_apuracao_contabil = $2::bigint))";
    // The older layouts keep no account for being the counterpart of an eliminated value: the
    // second part is then asked for nothing.
    if (!withCounterparts)
        query += " and false";
    return query;
}

// The company's own totals, from its banded movements. $4 bands, $5 initial, $6 day after the
// final date.
const std::string kCompanyTotals =
    R"(
    select m.conta,
           coalesce(sum(m.filial) filter (where m.faixa < )" +
    bandOf("$4::date[]", "$5::date") + R"(), 0) as anterior_filial,
           coalesce(sum(m.matriz) filter (where m.faixa < )" +
    bandOf("$4::date[]", "$5::date") + R"(), 0) as anterior_matriz,
           coalesce(sum(m.debito) filter (where m.faixa >= )" +
    bandOf("$4::date[]", "$5::date") + R"( and m.faixa < )" + bandOf("$4::date[]", "$6::date") +
    R"(), 0) as debito,
           coalesce(sum(m.credito) filter (where m.faixa >= )" +
    bandOf("$4::date[]", "$5::date") + R"( and m.faixa < )" + bandOf("$4::date[]", "$6::date") +
    R"(), 0) as credito
      from pg_temp.ecd_movimento m
     group by m.conta)";

// The consolidated companies' own totals, read from their daily balances. $4 initial, $5 final,
// $6 their branches.
const std::string kConsolidatedTotals = R"(
    select s.codigo_conta_contabil as conta,
           sum(case when s.data < $4::date and s.id_filial is not null
                    then s.total_debito - s.total_credito else 0 end) as anterior_filial,
           sum(case when s.data < $4::date and s.id_filial is null
                    then s.total_debito - s.total_credito else 0 end) as anterior_matriz,
           sum(case when s.data >= $4::date then s.total_debito else 0 end) as debito,
           sum(case when s.data >= $4::date then s.total_credito else 0 end) as credito
      from norva_fis.saldo_conta s
      join norva_fis.conta_contabil f on f.codigo_conta_contabil = s.codigo_conta_contabil
     where f.codigo_empresa = any ($1::int[])
       and s.data <= $5::date
       and )" + sql::inBranches("s", "$6") +
                                        R"(
     group by s.codigo_conta_contabil)";

} // namespace

void prepareAccountsWithData(EcdRun& run)
{
    if (run.conn.exec("select to_regclass('pg_temp.ecd_conta_com_dados')").isNull(0, 0))
        run.conn.exec("create temp table ecd_conta_com_dados ("
                      " codigo_empresa integer, classificacao varchar(60), origem smallint)");
    run.conn.exec("truncate pg_temp.ecd_conta_com_dados");
    const std::string closing = std::to_string(run.closingId);
    const bool withCounterparts = run.layout.chart != EcdLayout::Chart::WithData;
    run.conn.exec(insertWithData(kCompanyTotals, withCounterparts),
                  {"{" + std::to_string(run.company) + "}", closing, "1", run.bands, run.initialIso,
                   run.final.addDays(1).toIso()});

    const auto others =
        run.conn.exec("select coalesce(string_agg(distinct codigo_empresa::text, ','), '')"
                      "  from norva_fis.ecd_empresa_consolidada"
                      " where id_apuracao_contabil = $1::bigint and codigo_empresa <> $2::int",
                      {closing, std::to_string(run.company)});
    const std::string companies = others.text(0, 0);
    if (!companies.empty() && run.layout.consolidation)
        run.conn.exec(insertWithData(kConsolidatedTotals, withCounterparts),
                      {"{" + companies + "}", closing, "2", run.initialIso, run.finalIso,
                       run.consolidatedBranches});
    run.conn.exec("analyze pg_temp.ecd_conta_com_dados");
}

} // namespace norva::ecd
