#include "EcfBlocks.h"
#include "PeriodBalances.h"
#include "platform/db/Cursor.h"
#include "sped/NumberText.h"

#include <array>
#include <string>
#include <vector>

namespace norva::ecf {

namespace {

// The balance sheet in the referential chart (L100): per analytic referential account, the
// period balances of the company's active accounts mapped to it in force and of their active
// descendants, each account counted once. $1 company, $2 period (its number among the period
// balances, 0 for the whole closing).
const char* const kQueryL100 = R"(
with recursive arvore as (
    select m.id_plano_contas_referencial as referencial, c.codigo_conta_contabil as conta
      from norva_fis.conta_contabil_referencial m
      join norva_fis.conta_contabil c on c.codigo_conta_contabil = m.codigo_conta_contabil
     where m.ano_fim is null
       and c.codigo_empresa = $1::int
       and c.ativa = 1
    union
    select a.referencial, f.codigo_conta_contabil
      from arvore a
      join norva_fis.conta_contabil f on f.sequencial_pai = a.conta
),
soma as (
    select a.referencial,
           sum(s.anterior_filial) as anterior_filial,
           sum(s.anterior_matriz) as anterior_matriz,
           sum(s.debito) as debito,
           sum(s.credito) as credito
      from arvore a
      join norva_fis.conta_contabil f on f.codigo_conta_contabil = a.conta and f.ativa = 1
      join pg_temp.ecf_saldo_periodo s on s.conta = a.conta and s.periodo = $2::int
     group by a.referencial
)
select btrim(r.codigo),
       btrim(r.descricao),
       'A',
       norva_fis.pkg_conta_contabil_nivel(r.codigo),
       '',
       '',
       abs(s.anterior_filial + s.anterior_matriz),
       case when s.anterior_filial + s.anterior_matriz < 0 then 'C' else 'D' end,
       abs(s.debito),
       abs(s.credito),
       abs(s.anterior_filial + s.anterior_matriz + s.debito - s.credito),
       case when s.anterior_filial + s.anterior_matriz + s.debito - s.credito < 0 then 'C'
            else 'D' end
  from soma s
  join norva_fis.plano_contas_referencial r on r.id_plano_contas_referencial = s.referencial
 where r.tipo = 'A'
   and (s.anterior_filial <> 0 or s.anterior_matriz <> 0 or s.debito <> 0 or s.credito <> 0)
 order by btrim(r.codigo) collate "C", r.id_plano_contas_referencial)";

// The inventory valuation method of the closing (L200). $1 closing.
const char* const kQueryL200 = R"(
select ac.ecf_ind_aval_estoq
  from norva_fis.apuracao_contabil ac
 where ac.id_apuracao_contabil = $1::bigint)";

// The cost composition stored for exactly the period (L210). A line's value is signed (a
// deduction of the cost is negative); lines without a value are left out. Codes are ordered as
// numbers, so that 3 comes before 27 and 266 before 266.01, then as text for those that are
// not numbers. $1 closing, $2 the period's first and $3 last day.
const char* const kQueryL210 = R"(
select btrim(tl.codigo_lancamento),
       btrim(tl.descricao_lancamento),
       ap.valor
  from norva_fis.tipo_lancamento_l210 tl
  join norva_fis.apuracao_l210 ap on ap.id_tipo_lancamento_l210 = tl.id_tipo_lancamento_l210
 where ap.id_apuracao_contabil = $1::bigint
   and ap.data_inicial = $2::date
   and ap.data_final = $3::date
   and coalesce(ap.valor, 0) <> 0
 order by norva_fis.safe_to_number(tl.codigo_lancamento) nulls last,
          btrim(tl.codigo_lancamento) collate "C")";

// The income statement in the referential chart (L300), for a period in which the result was
// closed: the referential accounts in force of the company's active accounts under the closed
// result accounts' top groups, each with the period's movement before the closing (debits
// less credits) of the accounts mapped to it or below it, taken from the period balances. Each
// referential account is one line whatever the number of accounts mapped to it. $1 company,
// $2 the period's first and $3 last day, $4 its number among the period balances.
const char* const kQueryL300 = R"(
with saldo as (
    select btrim(c.classificacao) as classificacao, btrim(r.codigo) as codigo, c.ativa,
           s.debito_encerramento <> 0 or s.credito_encerramento <> 0 as encerrada,
           (s.debito - s.debito_encerramento) - (s.credito - s.credito_encerramento) as valor
      from pg_temp.ecf_saldo_periodo s
      join norva_fis.conta_contabil c on c.codigo_conta_contabil = s.conta
      join norva_fis.conta_contabil_referencial m on m.codigo_conta_contabil = s.conta
      join norva_fis.plano_contas_referencial r
        on r.id_plano_contas_referencial = m.id_plano_contas_referencial
     where s.periodo = $4::int
       and c.grupo_contas = 4
       and r.data_inicio_validade <= $2::date
       and coalesce(r.data_fim_validade, $3::date) >= $3::date
),
encerrada as (
    select distinct left(classificacao, 1) as grupo
      from saldo
     where encerrada and ativa = 1
),
referencial as (
    select distinct btrim(r.codigo) as codigo, btrim(r.descricao) as descricao, r.tipo
      from norva_fis.conta_contabil f
      join encerrada e on left(btrim(f.classificacao), 1) = e.grupo
      join norva_fis.conta_contabil_referencial m
        on m.codigo_conta_contabil = f.codigo_conta_contabil
      join norva_fis.plano_contas_referencial r
        on r.id_plano_contas_referencial = m.id_plano_contas_referencial
     where f.codigo_empresa = $1::int
       and f.ativa = 1
       and r.data_inicio_validade <= $2::date
       and coalesce(r.data_fim_validade, $3::date) >= $3::date
),
movimento as (
    select r.codigo, r.descricao, r.tipo,
           coalesce((select sum(s.valor) from saldo s where starts_with(s.codigo, r.codigo)), 0)
               as valor
      from referencial r
)
select m.codigo,
       m.descricao,
       m.tipo,
       norva_fis.pkg_conta_contabil_nivel(m.codigo),
       '04',
       '',
       abs(m.valor),
       case when m.valor < 0 then 'C' else 'D' end
  from movimento m
 where m.codigo <> ''
   and m.valor <> 0
 order by m.codigo collate "C", m.descricao, m.tipo)";

std::string ddmmyyyy(const db::Date& d)
{
    const auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return two(d.day()) + two(d.month()) + std::to_string(d.year());
}

bool isOneOf(const std::optional<std::string>& value, std::string_view a, std::string_view b)
{
    return value && (*value == a || *value == b);
}

// Writes the balance sheet of a period, by its number among the period balances.
void writeBalanceSheet(EcfRun& run, sped::LayoutRowWriter& rows, std::size_t period)
{
    db::Cursor sheet(run.conn, kQueryL100, {std::to_string(run.company), std::to_string(period)});
    while (sheet.next()) {
        // The final balance's field is text in the layout: it takes the file's number form.
        const std::string final = sped::generalNumber(sheet.view(10));
        const std::array<std::string_view, 12> fields = {
            sheet.view(0), sheet.view(1), sheet.view(2), sheet.view(3),
            sheet.view(4), sheet.view(5), sheet.view(6), sheet.view(7),
            sheet.view(8), sheet.view(9), final,         sheet.view(11)};
        rows.writeTexts(fields);
        run.tick("L");
    }
}

} // namespace

// Block L: per computation period (L030), the balance sheet (L100), the inventory valuation
// (L200), the cost composition (L210) and the income statement (L300) in the referential
// chart. The periods are those of block K, but for quarters not taxed on real profit. Empty
// when the company is not on real profit.
void writeBlockL(EcfRun& run)
{
    run.tick("L", true);
    if (!realProfit(run.taxationForm)) {
        run.openBlock('L', false);
        run.closeBlock('L');
        return;
    }
    ensurePeriodBalances(run);

    // Without a balance sheet in the whole closing the block says it has no data, and then it
    // may hold nothing but its opening and closing lines.
    const bool hasSheet = run.conn
                              .exec(std::string("select exists (") + kQueryL100 + ")",
                                    {std::to_string(run.company), "0"})
                              .text(0, 0) == "t";
    run.openBlock('L', hasSheet);
    if (!hasSheet) {
        run.closeBlock('L');
        return;
    }

    const auto periods = computationPeriods(run);
    const bool annual = run.computationForm && *run.computationForm == "A" &&
                        !(run.taxationForm && *run.taxationForm == "2");
    const bool costs = isOneOf(run.periodTaxation, "R", "E");
    const auto valuation = run.conn.exec(kQueryL200, {std::to_string(run.closingId)});

    auto period = run.rows("L030");
    auto sheet = run.rows("L100");
    auto inventory = run.rows("L200");
    auto cost = run.rows("L210");
    auto income = run.rows("L300");
    for (std::size_t k = 0; k < periods.size(); ++k) {
        const auto& p = periods[k];
        // A quarter is written only when the year is taxed on real profit by quarters.
        if (p.code.starts_with("T") && !(run.periodTaxation && *run.periodTaxation == "R"))
            continue;
        const std::string first = ddmmyyyy(p.start), last = ddmmyyyy(p.end);
        period.writeTexts(std::array<std::string_view, 3>{first, last, p.code});
        writeBalanceSheet(run, sheet, k + 1);
        inventory.writeAll(valuation);
        // An annual computation states its costs once, with the year's last balance sheet.
        if (costs && (!annual || p.code == "A12")) {
            db::Cursor lines(run.conn, kQueryL210,
                             {std::to_string(run.closingId), p.start.toIso(), p.end.toIso()});
            while (lines.next())
                cost.write(lines, 0);
        }
        db::Cursor result(
            run.conn, kQueryL300,
            {std::to_string(run.company), p.start.toIso(), p.end.toIso(), std::to_string(k + 1)});
        while (result.next()) {
            income.write(result, 0);
            run.tick("L");
        }
    }
    run.closeBlock('L');
}

} // namespace norva::ecf
