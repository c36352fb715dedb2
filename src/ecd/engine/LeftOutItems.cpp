/*
 * Finds the journal items on accounts the file does not write, as distinct pairs of entry and
 * account classification, so two items of one entry on the same account count once. The query
 * negates the chart's rule with "is not true", which also catches accounts where the rule yields
 * null. One statement brings both the capped list and the full totals, the totals being repeated
 * on each row.
 */
#include "LeftOutItems.h"

#include "ChartSql.h"

namespace norva::ecd {

namespace {

// Starts from the accounts the file leaves out, few against the items, and reaches their items
// through the account's index. The common parameters, $6 the pairs to list.
const std::string kQueryLeftOut = std::string(R"(
with deixada as (
    select cc.codigo_conta_contabil, btrim(cc.classificacao) as conta
      from norva_fis.conta_contabil cc
      left join norva_fis.conta_contabil pai on pai.codigo_conta_contabil = cc.sequencial_pai
     where )") + sql::writtenAccount() +
                                  R"( is not true
),
par as (
    select distinct l.id_lancamento_contabil as lancamento, l.data, d.conta
      from deixada d
      join norva_fis.item_lancamento_contabil i
        on i.codigo_conta_contabil = d.codigo_conta_contabil
      join norva_fis.lancamento_contabil l
        on l.id_lancamento_contabil = i.id_lancamento_contabil
     where )" + sql::inBranches("i", placeholder(CommonParam::Branches)) +
                                  R"(
       and (l.codigo_empresa = $1::int and l.data between $2::date and $3::date
            or l.data > date '1980-01-01'
               and l.id_lancamento_contabil in (select x.id_lancamento_contabil
                                                  from norva_fis.lancamento_extemporaneo x
                                                 where x.id_apuracao_contabil = $5::bigint))
)
select p.lancamento, to_char(p.data, 'YYYY-MM-DD'), p.conta, count(*) over (),
       (select count(distinct q.lancamento) from par q),
       (select count(distinct q.conta) from par q)
  from par p
 order by p.data, p.lancamento, p.conta collate "C"
 limit $6)";

} // namespace

LeftOutItems findLeftOutItems(EcdRun& run)
{
    std::vector<db::Param> params = run.commonParams();
    // Must come right after the five common parameters, since the query's limit reads it as $6.
    params.emplace_back(std::to_string(kLeftOutShown));
    const auto rows = run.conn.exec(kQueryLeftOut, params);
    LeftOutItems found;
    for (int r = 0; r < rows.rows(); ++r)
        found.shown.push_back({rows.text(r, 0), db::Date::parse(rows.text(r, 1)), rows.text(r, 2)});
    // The totals are computed before the limit applies, so the first row is enough to read them:
    // with 25 pairs, 20 rows come back and pairs is still 25. With no rows there is nothing to
    // read them from.
    if (rows.rows() > 0) {
        found.pairs = rows.integer(0, 3);
        found.entries = rows.integer(0, 4);
        found.accounts = rows.integer(0, 5);
    }
    return found;
}

} // namespace norva::ecd
