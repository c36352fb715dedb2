#include "AccountRules.h"
#include "EcfBlocks.h"
#include "PeriodBalances.h"
#include "platform/db/Cursor.h"

#include <array>
#include <string>

namespace norva::ecf {

namespace {

// The chart (J050) with each analytic account's referential account in force in the closing
// (J051), from the chart the period balances prepared. $1 first and $2 last day of the closing.
const std::string kQueryJ050 = std::string(R"(
select to_char(case when cc.data_criacao is null or cc.data_criacao > $2::date then $1::date
                    else cc.data_criacao end, 'DDMMYYYY'),
       lpad(cc.grupo_contas::text, 2, '0'),
       c.ind_cta,
       norva_fis.pkg_conta_contabil_nivel(cc.classificacao),
       btrim(cc.classificacao),
       btrim(pai.classificacao),
       btrim(cc.descricao),
       case when c.ind_cta = 'A' then btrim(r.codigo) end
  from pg_temp.ecf_plano pl
  join norva_fis.conta_contabil cc on cc.codigo_conta_contabil = pl.conta
 cross join lateral (select case when )") +
                               sql::kSynthetic +
                               R"( then 'S' else 'A' end as ind_cta) c
  left join norva_fis.conta_contabil pai on pai.codigo_conta_contabil = cc.sequencial_pai
  left join pg_temp.ecf_mapeamento m on m.periodo = 0 and m.conta = cc.codigo_conta_contabil
  left join norva_fis.plano_contas_referencial r
    on r.id_plano_contas_referencial = m.referencial
 order by btrim(cc.classificacao) collate "C")";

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
    db::Cursor chart(run.conn, kQueryJ050, {run.initialIso, run.finalIso});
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
