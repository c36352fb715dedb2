#include "LedgerWarnings.h"

#include "PeriodBalances.h"
#include "platform/db/SqlText.h"

#include <string>

namespace norva::ecf {

namespace {

// The quarters with result movements and no closing entry of the company dated on their last
// day. $1 company, $2 the periods' codes (text[]), $3 their last days (date[]).
const char* const kQuartersNotClosed = R"(
select p.codigo
  from unnest($2::text[], $3::date[]) with ordinality as p (codigo, fim, n)
 where p.codigo like 'T%'
   and exists (select 1 from pg_temp.ecf_resultado r where r.periodo = p.n)
   and not exists (select 1 from norva_fis.lancamento_contabil l
                    where l.codigo_empresa = $1::int
                      and l.data = p.fim
                      and l.origem = 9)
 order by p.n)";

// The accounts of the balances of the periods without a referential account in force, each
// with the periods, in file order. $1 the periods' codes (text[]).
const char* const kAccountsNotMapped = R"(
select btrim(cc.classificacao),
       array_to_string(array_agg(($1::text[])[s.periodo] order by s.periodo), ',')
  from (select periodo, conta from pg_temp.ecf_patrimonial where referencial is null
        union
        select periodo, conta from pg_temp.ecf_resultado where referencial is null) s
  join norva_fis.conta_contabil cc on cc.codigo_conta_contabil = s.conta
 where s.periodo between 1 and cardinality($1::text[])
 group by cc.classificacao
 order by btrim(cc.classificacao) collate "C")";

std::vector<std::string> split(const std::string& list)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = list.find(',', start)) != std::string::npos; start = at + 1)
        parts.push_back(list.substr(start, at - start));
    parts.push_back(list.substr(start));
    return parts;
}

} // namespace

std::vector<EcfWarning> ledgerWarnings(EcfRun& run)
{
    std::vector<EcfWarning> warnings;
    const auto periods = computationPeriods(run);
    if (periods.empty())
        return warnings;
    ensurePeriodBalances(run);
    std::vector<std::string> codes, ends;
    for (const auto& p : periods) {
        codes.push_back(p.code);
        ends.push_back(p.end.toIso());
    }
    const auto quarters = run.conn.exec(
        kQuartersNotClosed, {std::to_string(run.company), db::sqlArray(codes), db::sqlArray(ends)});
    if (quarters.rows() > 0) {
        EcfWarning open{EcfWarning::Kind::QuarterNotClosed, {}, {}};
        for (int i = 0; i < quarters.rows(); ++i)
            open.periods.push_back(quarters.text(i, 0));
        warnings.push_back(std::move(open));
    }
    const auto accounts = run.conn.exec(kAccountsNotMapped, {db::sqlArray(codes)});
    for (int i = 0; i < accounts.rows(); ++i)
        warnings.push_back(
            {EcfWarning::Kind::AccountNotMapped, accounts.text(i, 0), split(accounts.text(i, 1))});
    return warnings;
}

} // namespace norva::ecf
