#include "EcfBlocks.h"
#include "PeriodBalances.h"
#include "platform/db/Cursor.h"
#include "sped/NumberText.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace norva::ecf {

namespace {

// The balance sheet in the referential chart (L100): per referential account of the balance-sheet
// chart of the closing's plan, the patrimonial balances (K155) of the accounts whose mapping in
// force names it, so that each line adds up its K156 lines. $1 period (its number among the
// period balances, 0 for the whole closing).
const char* const kQueryL100 = R"(
select btrim(r.codigo),
       btrim(r.descricao),
       'A',
       norva_fis.pkg_conta_contabil_nivel(r.codigo),
       '',
       '',
       abs(sum(s.abertura)),
       case when sum(s.abertura) < 0 then 'C' else 'D' end,
       abs(sum(s.debito)),
       abs(sum(s.credito)),
       abs(sum(s.abertura + s.debito - s.credito)),
       case when sum(s.abertura + s.debito - s.credito) < 0 then 'C' else 'D' end
  from pg_temp.ecf_patrimonial s
  join norva_fis.plano_contas_referencial r on r.id_plano_contas_referencial = s.referencial
 where s.periodo = $1::int
   and r.demonstracao = 'P'
 group by r.id_plano_contas_referencial, r.codigo, r.descricao
having sum(s.abertura) <> 0 or sum(s.debito) <> 0 or sum(s.credito) <> 0
 order by btrim(r.codigo) collate "C", r.id_plano_contas_referencial)";

// The inventory valuation method of the closing (L200). $1 closing.
const char* const kQueryL200 = R"(
select ac.ecf_ind_aval_estoq
  from norva_fis.apuracao_contabil ac
 where ac.id_apuracao_contabil = $1::bigint)";

// The cost composition stored for the period (L210): a stored line belongs to the period whose
// dates are its own within the closing's. A line's value is signed (a deduction of the cost is
// negative); lines without a value are left out. Codes are ordered as numbers, so that 3 comes
// before 27 and 266 before 266.01, then as text for those that are not numbers. $1 closing,
// $2 the period's first and $3 last day, $4 the closing's first and $5 last day.
const char* const kQueryL210 = R"(
select btrim(tl.codigo_lancamento),
       btrim(tl.descricao_lancamento),
       ap.valor
  from norva_fis.tipo_lancamento_l210 tl
  join norva_fis.apuracao_l210 ap on ap.id_tipo_lancamento_l210 = tl.id_tipo_lancamento_l210
 where ap.id_apuracao_contabil = $1::bigint
   and greatest(ap.data_inicial, $4::date) = $2::date
   and least(ap.data_final, $5::date) = $3::date
   and coalesce(ap.valor, 0) <> 0
 order by norva_fis.safe_to_number(tl.codigo_lancamento) nulls last,
          btrim(tl.codigo_lancamento) collate "C")";

// The income statement in the referential chart (L300): per referential account of the
// income-statement chart of the closing's plan, the period's result before its closing (K355)
// of the accounts whose mapping in force names it, so that each line adds up its K356 lines
// and the statement nets to the K355 lines. $1 period.
const char* const kQueryL300 = R"(
select btrim(r.codigo),
       btrim(r.descricao),
       r.tipo,
       norva_fis.pkg_conta_contabil_nivel(r.codigo),
       '04',
       '',
       abs(sum(s.movimento)),
       case when sum(s.movimento) < 0 then 'C' else 'D' end
  from pg_temp.ecf_resultado s
  join norva_fis.plano_contas_referencial r on r.id_plano_contas_referencial = s.referencial
 where s.periodo = $1::int
   and r.demonstracao = 'R'
 group by r.id_plano_contas_referencial, r.codigo, r.descricao, r.tipo
having sum(s.movimento) <> 0
 order by btrim(r.codigo) collate "C", r.id_plano_contas_referencial)";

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
    db::Cursor sheet(run.conn, kQueryL100, {std::to_string(period)});
    while (sheet.next()) {
        // The final balance's field is text in the layout: it takes the file's number form.
        const std::string final = sped::generalNumber(sheet.view(10));
        if (run.layout.shortBalances()) {
            // The layouts of 2014 to 2017 have no debits and credits.
            const std::array<std::string_view, 10> fields = {
                sheet.view(0), sheet.view(1), sheet.view(2), sheet.view(3), sheet.view(4),
                sheet.view(5), sheet.view(6), sheet.view(7), final,         sheet.view(11)};
            rows.writeTexts(fields);
            run.tick("L");
            continue;
        }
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

    // A quarter is written only when the year is taxed on real profit by quarters.
    const auto periods = computationPeriods(run);
    const auto isWritten = [&](const ComputationPeriod& p) {
        return !p.code.starts_with("T") || (run.periodTaxation && *run.periodTaxation == "R");
    };
    // Without a balance sheet in the whole closing, or without a period to write, the block says
    // it has no data, and then it may hold nothing but its opening and closing lines.
    const bool hasData =
        std::any_of(periods.begin(), periods.end(), isWritten) &&
        run.conn.exec(std::string("select exists (") + kQueryL100 + ")", {"0"}).text(0, 0) == "t";
    run.openBlock('L', hasData);
    if (!hasData) {
        run.closeBlock('L');
        return;
    }

    const bool costs = isOneOf(run.periodTaxation, "R", "E");
    const auto valuation = run.conn.exec(kQueryL200, {std::to_string(run.closingId)});

    auto period = run.rows("L030");
    auto sheet = run.rows("L100");
    auto inventory = run.rows("L200");
    auto cost = run.rows("L210");
    auto income = run.rows("L300");
    std::vector<const ComputationPeriod*> written;
    for (std::size_t k = 0; k < periods.size(); ++k) {
        const auto& p = periods[k];
        if (!isWritten(p))
            continue;
        const std::string first = ddmmyyyy(p.start), last = ddmmyyyy(p.end);
        period.writeTexts(std::array<std::string_view, 3>{first, last, p.code});
        writeBalanceSheet(run, sheet, k + 1);
        inventory.writeAll(valuation);
        // Stored costs go once, under the first period of their dates (A00 before A12).
        const bool datesWritten =
            std::any_of(written.begin(), written.end(), [&](const ComputationPeriod* w) {
                return w->start == p.start && w->end == p.end;
            });
        written.push_back(&p);
        // The cost composition is declared from 2022 on.
        if (costs && run.layout.costComposition() && !datesWritten) {
            db::Cursor lines(run.conn, kQueryL210,
                             {std::to_string(run.closingId), p.start.toIso(), p.end.toIso(),
                              run.initialIso, run.finalIso});
            while (lines.next())
                cost.write(lines, 0);
        }
        db::Cursor result(run.conn, kQueryL300, {std::to_string(k + 1)});
        while (result.next()) {
            income.write(result, 0);
            run.tick("L");
        }
    }
    run.closeBlock('L');
}

} // namespace norva::ecf
