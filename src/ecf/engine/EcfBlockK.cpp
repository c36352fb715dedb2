#include "AccountRules.h"
#include "EcfBlocks.h"
#include "PeriodBalances.h"
#include "platform/db/Cursor.h"
#include "platform/db/SqlText.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace norva::ecf {

namespace {

// The patrimonial balances of a period (K155) with the referential account of each (K156),
// from the period balances: the company's active analytic accounts of groups 1 to 3 with an
// opening balance, debits or credits. An analytic account's descendants are itself alone.
// $1 company, $2 period (its number among the period balances), $3 its first day.
const std::string kQueryK155 = std::string(R"(
select btrim(cc.classificacao),
       '',
       abs(s.abertura),
       case when s.abertura < 0 then 'C' else 'D' end,
       s.debito,
       s.credito,
       abs(s.abertura + s.debito - s.credito),
       case when s.abertura + s.debito - s.credito < 0 then 'C' else 'D' end,
       btrim(r.codigo)
  from (select p.*, p.anterior_filial + p.anterior_matriz as abertura
          from pg_temp.ecf_saldo_periodo p
         where p.periodo = $2::int) s
  join norva_fis.conta_contabil cc on cc.codigo_conta_contabil = s.conta
  left join norva_fis.conta_contabil pai on pai.codigo_conta_contabil = cc.sequencial_pai
  left join norva_fis.plano_contas_referencial r
    on r.id_plano_contas_referencial =
           norva_fis.pkg_conta_contabil_plano_contabil_referencial(cc.codigo_conta_contabil,
                                                                   $3::date)
   and r.tipo = 'A'
 where cc.codigo_empresa = $1::int
   and cc.ativa = 1
   and cc.grupo_contas <= 3
   and not )") + sql::kSynthetic +
                               R"(
   and )" + sql::kHierarchyRule +
                               R"(
   and abs(s.abertura) + abs(s.debito) + abs(s.credito) > 0
 order by btrim(cc.classificacao) collate "C")";

// The result balances of a period before the closing entries (K355), over the branch list as
// the patrimonial ones, with the referential account of each (K356) when the fiscal year
// closed in the period closed the account (the closing entries dated on the year's last day
// that reach it). $1 company, $2 period, $3 its first and $4 its last day, $5 the last day of
// the fiscal year of the period's first closing (null when none).
const std::string kQueryK355 = std::string(R"(
select btrim(cc.classificacao),
       '',
       abs(s.saldo),
       case when s.saldo < 0 then 'C' else 'D' end,
       case when $5::date is not null
             and exists (select 1
                           from norva_fis.lancamento_contabil l
                           join norva_fis.item_lancamento_contabil i
                             on i.id_lancamento_contabil = l.id_lancamento_contabil
                          where l.codigo_empresa = $1::int
                            and l.data = $5::date
                            and l.origem = 9
                            and i.codigo_conta_contabil = cc.codigo_conta_contabil)
            then btrim(r.codigo) end
  from (select p.*,
               p.anterior_filial + p.anterior_matriz + (p.debito - p.debito_encerramento)
                   - (p.credito - p.credito_encerramento) as saldo
          from pg_temp.ecf_saldo_periodo p
         where p.periodo = $2::int
           and (p.anterior_filial + p.anterior_matriz <> 0
                or p.debito <> p.debito_encerramento
                or p.credito <> p.credito_encerramento)) s
  join norva_fis.conta_contabil cc on cc.codigo_conta_contabil = s.conta
  left join norva_fis.conta_contabil pai on pai.codigo_conta_contabil = cc.sequencial_pai
  left join norva_fis.plano_contas_referencial r
    on r.id_plano_contas_referencial =
           norva_fis.pkg_conta_contabil_plano_contabil_referencial(cc.codigo_conta_contabil,
                                                                   $3::date)
   and r.data_inicio_validade <= $3::date
   and coalesce(r.data_fim_validade, $4::date) >= $4::date
 where cc.codigo_empresa = $1::int
   and cc.ativa = 1
   and cc.grupo_contas = 4
   and not )") + sql::kSynthetic +
                               R"(
   and )" + sql::kHierarchyRule +
                               R"(
 order by btrim(cc.classificacao) collate "C")";

// Per period, the last day of the fiscal year of its first closing that was not cancelled.
// $1 company, $2 the periods' first and $3 last days.
const char* const kQueryClosings = R"(
select p.n,
       (select to_char(c.data_final, 'YYYY-MM-DD')
          from norva_fis.encerramento_exercicio e
          join norva_fis.configuracao_exercicio c
            on c.id_configuracao_exercicio = e.id_configuracao_exercicio
         where c.codigo_empresa = $1::int
           and e.data_base between p.inicio and p.fim
           and e.data_cancelamento is null
         order by c.data_inicio, c.data_final
         limit 1)
  from unnest($2::date[], $3::date[]) with ordinality as p (inicio, fim, n)
 order by p.n)";

// The justification as the field takes it: without the blanks around it, at most 500
// characters (the closing keeps up to 4,000).
const char* const kJustification =
    "select left(regexp_replace($1::text, '^\\s+|\\s+$', '', 'g'), 500)";

std::string ddmmyyyy(const db::Date& d)
{
    const auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return two(d.day()) + two(d.month()) + std::to_string(d.year());
}

} // namespace

// Block K: per computation period (K030), the patrimonial balances (K155) and the result
// balances before the closing (K355) with their referential accounts (K156, K356), then, when
// the closing gives a justification, its lines for every balance (K915, K935). Empty when the
// form of taxation keeps no accounting blocks.
void writeBlockK(EcfRun& run)
{
    run.tick("K", true);
    const auto periods = computationPeriods(run);
    run.openBlock('K', !periods.empty());
    if (periods.empty()) {
        run.closeBlock('K');
        return;
    }
    ensurePeriodBalances(run);

    std::vector<std::string> starts, ends;
    for (const auto& p : periods) {
        starts.push_back(p.start.toIso());
        ends.push_back(p.end.toIso());
    }
    const auto closings = run.conn.exec(
        kQueryClosings, {std::to_string(run.company), db::sqlArray(starts), db::sqlArray(ends)});

    const std::string company = std::to_string(run.company);
    const auto k155 = [&](std::size_t k) {
        return std::vector<db::Param>{company, std::to_string(k + 1), starts[k]};
    };
    const auto k355 = [&](std::size_t k) {
        return std::vector<db::Param>{company, std::to_string(k + 1), starts[k], ends[k],
                                      closings.value(static_cast<int>(k), 1)};
    };

    auto period = run.rows("K030");
    auto patrimonial = run.rows("K155");
    auto patrimonialMapping = run.rows("K156");
    auto result = run.rows("K355");
    auto resultMapping = run.rows("K356");
    for (std::size_t k = 0; k < periods.size(); ++k) {
        const auto& p = periods[k];
        const std::string first = ddmmyyyy(p.start), last = ddmmyyyy(p.end);
        period.writeTexts(std::array<std::string_view, 3>{first, last, p.code});
        db::Cursor balances(run.conn, kQueryK155, k155(k));
        while (balances.next()) {
            patrimonial.write(balances, 0);
            if (!balances.isNull(8)) {
                const std::string code = balances.text(8);
                const std::array<std::string_view, 7> fields = {code,
                                                                balances.view(2),
                                                                balances.view(3),
                                                                balances.view(4),
                                                                balances.view(5),
                                                                balances.view(6),
                                                                balances.view(7)};
                patrimonialMapping.writeTexts(fields);
            }
            run.tick("K");
        }
        db::Cursor results(run.conn, kQueryK355, k355(k));
        while (results.next()) {
            result.write(results, 0);
            if (!results.isNull(4)) {
                const std::string code = results.text(4);
                const std::array<std::string_view, 3> fields = {code, results.view(2),
                                                                results.view(3)};
                resultMapping.writeTexts(fields);
            }
            run.tick("K");
        }
    }

    std::optional<std::string> justification;
    if (run.differenceJustification) {
        const auto cut = run.conn.exec(kJustification, {*run.differenceJustification});
        if (!cut.text(0, 0).empty())
            justification = cut.text(0, 0);
    }
    if (justification) {
        auto patrimonialJustification = run.rows("K915");
        for (std::size_t k = 0; k < periods.size(); ++k) {
            db::Cursor balances(run.conn, kQueryK155, k155(k));
            while (balances.next()) {
                const std::string account = balances.text(0);
                const std::array<std::string_view, 17> fields = {periods[k].code,
                                                                 account,
                                                                 "",
                                                                 "REGRA_COMPATIBILIDADE_K155_E155",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 balances.view(2),
                                                                 balances.view(3),
                                                                 balances.view(4),
                                                                 balances.view(5),
                                                                 balances.view(6),
                                                                 balances.view(7),
                                                                 *justification};
                patrimonialJustification.writeTexts(fields);
            }
        }
        auto resultJustification = run.rows("K935");
        for (std::size_t k = 0; k < periods.size(); ++k) {
            db::Cursor results(run.conn, kQueryK355, k355(k));
            while (results.next()) {
                const std::string account = results.text(0);
                const std::array<std::string_view, 9> fields = {periods[k].code,
                                                                account,
                                                                "",
                                                                "REGRA_COMPATIBILIDADE_K355_E355",
                                                                "",
                                                                "",
                                                                results.view(2),
                                                                results.view(3),
                                                                *justification};
                resultJustification.writeTexts(fields);
            }
        }
    }
    run.closeBlock('K');
}

} // namespace norva::ecf
