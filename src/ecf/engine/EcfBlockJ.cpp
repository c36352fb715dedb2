#include "AccountRules.h"
#include "EcfBlocks.h"
#include "PeriodBalances.h"
#include "platform/db/Cursor.h"

#include <array>
#include <string>

namespace norva::ecf {

namespace {

// The chart (J050) with each analytic account's referential account (J051) on its row: the
// company's active accounts standing over an account (active or not) with a figure other than
// zero in the closing (its own balances or one of its descendants'), classifications compared
// by whole segments. $1 company, $2 first and $3 last day of the closing.
const std::string kQueryJ050 = std::string(R"(
with com_dados as (
    select distinct array_to_string((string_to_array(btrim(f.classificacao), '.'))[1:n], '.')
               as classificacao
      from pg_temp.ecf_saldo_periodo s
      join norva_fis.conta_contabil f on f.codigo_conta_contabil = s.conta
     cross join lateral generate_series(
               1, cardinality(string_to_array(btrim(f.classificacao), '.'))) n
     where s.periodo = 0
),
conta as (
    select case when cc.data_criacao is null or cc.data_criacao > $3::date then $2::date
                else cc.data_criacao end as dt_alt,
           lpad(cc.grupo_contas::text, 2, '0') as cod_nat,
           case when )") + sql::kSynthetic +
                               R"( then 'S' else 'A' end as ind_cta,
           norva_fis.pkg_conta_contabil_nivel(cc.classificacao) as nivel,
           btrim(cc.classificacao) as cod_cta,
           btrim(pai.classificacao) as cod_cta_sup,
           btrim(cc.descricao) as cta,
           norva_fis.pkg_conta_contabil_plano_contabil_referencial(cc.codigo_conta_contabil,
                                                                   $2::date) as referencial
      from norva_fis.conta_contabil cc
      left join norva_fis.conta_contabil pai on pai.codigo_conta_contabil = cc.sequencial_pai
     where cc.codigo_empresa = $1::int
       and cc.ativa = 1
       and btrim(cc.classificacao) in (select d.classificacao from com_dados d)
       and )" + sql::kHierarchyRule +
                               R"(
)
select to_char(c.dt_alt, 'DDMMYYYY'), c.cod_nat, c.ind_cta, c.nivel, c.cod_cta, c.cod_cta_sup,
       c.cta, btrim(r.codigo)
  from conta c
  left join norva_fis.plano_contas_referencial r
    on r.id_plano_contas_referencial = c.referencial
   and r.tipo = 'A'
   and c.ind_cta = 'A'
 order by c.cod_cta collate "C")";

// The cost centres created up to the end of the closing's first year. $1 first day of the
// closing.
const char* const kQueryJ100 = R"(
select to_char(coalesce(oc.data_criacao::date, $1::date), 'DDMMYYYY'),
       oc.codigo_objeto_custo::text,
       btrim(oc.descricao)
  from norva_ger.objeto_custo oc
 where oc.data_criacao is null
    or oc.data_criacao::date <= make_date(extract(year from $1::date)::int, 12, 31)
 order by oc.codigo_objeto_custo)";

} // namespace

// Block J: the chart of accounts (J050) with the referential account of each analytic one
// (J051), and the cost centres (J100). Empty when the form of taxation keeps no accounting
// blocks. Reads the period balances prepared by the caller.
void writeBlockJ(EcfRun& run)
{
    run.tick("J", true);
    if (!keepsAccountingBlocks(run.taxationForm, run.presumedBooks)) {
        run.openBlock('J', false);
        run.closeBlock('J');
        return;
    }
    ensurePeriodBalances(run);
    db::Cursor chart(run.conn, kQueryJ050,
                     {std::to_string(run.company), run.initialIso, run.finalIso});
    db::Cursor centres(run.conn, kQueryJ100, {run.initialIso});
    bool moreChart = chart.next();
    bool moreCentres = centres.next();
    run.openBlock('J', moreChart || moreCentres);
    auto account = run.rows("J050");
    auto mapping = run.rows("J051");
    for (; moreChart; moreChart = chart.next()) {
        account.write(chart, 0);
        if (!chart.isNull(7)) {
            const std::string code = chart.text(7);
            mapping.writeTexts(std::array<std::string_view, 2>{"", code});
        }
        run.tick("J");
    }
    auto centre = run.rows("J100");
    for (; moreCentres; moreCentres = centres.next())
        centre.write(centres, 0);
    run.closeBlock('J');
}

} // namespace norva::ecf
