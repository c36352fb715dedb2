/*
 * Writes the accounting balances of each computation period, reading them through cursors from
 * temporary tables that must be prepared first. The first pass goes period by period and puts each
 * balance next to its referential line. When there is a justification to give, a second pass runs
 * the same two queries again and repeats the balances with that text. Signed amounts leave the
 * queries as an absolute value and a letter, C for negative and D otherwise, so zero is D.
 */
#include "EcfBlocks.h"
#include "PeriodBalances.h"
#include "platform/db/Cursor.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace norva::ecf {

namespace {

// The patrimonial balances of a period (K155) with the referential account in force of each
// (K156), from the period balances. $1 period (its number among the period balances).
const char* const kQueryK155 = R"(
select btrim(cc.classificacao),
       '',
       abs(s.abertura),
       case when s.abertura < 0 then 'C' else 'D' end,
       s.debito,
       s.credito,
       abs(s.abertura + s.debito - s.credito),
       case when s.abertura + s.debito - s.credito < 0 then 'C' else 'D' end,
       btrim(r.codigo)
  from pg_temp.ecf_patrimonial s
  join norva_fis.conta_contabil cc on cc.codigo_conta_contabil = s.conta
  left join norva_fis.plano_contas_referencial r on r.id_plano_contas_referencial = s.referencial
 where s.periodo = $1::int
 order by btrim(cc.classificacao) collate "C")";

// The result balances of a period before its closing entries (K355), over the branch list as
// the patrimonial ones, with the referential account in force of each (K356). $1 period.
const char* const kQueryK355 = R"(
select btrim(cc.classificacao),
       '',
       abs(s.movimento),
       case when s.movimento < 0 then 'C' else 'D' end,
       btrim(r.codigo)
  from pg_temp.ecf_resultado s
  join norva_fis.conta_contabil cc on cc.codigo_conta_contabil = s.conta
  left join norva_fis.plano_contas_referencial r on r.id_plano_contas_referencial = s.referencial
 where s.periodo = $1::int
 order by btrim(cc.classificacao) collate "C")";

// The justification as the field takes it: without the blanks around it, at most 500
// characters (the closing keeps up to 4,000).
const char* const kJustification =
    "select left(regexp_replace($1::text, '^\\s+|\\s+$', '', 'g'), 500)";

// Day and month are padded to two digits, the year is written as it is: 5 March 2023 gives
// 05032023.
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
    // A block without periods is still opened and closed, marked as having no data, and the
    // balances are not prepared for it.
    run.openBlock('K', !periods.empty());
    if (periods.empty()) {
        run.closeBlock('K');
        return;
    }
    // Must come before the cursors below, which read the pg_temp tables of the period balances.
    ensurePeriodBalances(run);

    // The list counts from 0 and the stored periods from 1, so the first entry asks for period 1.
    const auto ofPeriod = [](std::size_t k) {
        return std::vector<db::Param>{std::to_string(k + 1)};
    };

    // The writers are made once and used in turn, which lets the lines of one period interleave.
    auto period = run.rows("K030");
    auto patrimonial = run.rows("K155");
    auto patrimonialMapping = run.rows("K156");
    auto result = run.rows("K355");
    auto resultMapping = run.rows("K356");
    for (std::size_t k = 0; k < periods.size(); ++k) {
        const auto& p = periods[k];
        const std::string first = ddmmyyyy(p.start), last = ddmmyyyy(p.end);
        period.writeTexts(std::array<std::string_view, 3>{first, last, p.code});
        db::Cursor balances(run.conn, kQueryK155, ofPeriod(k));
        while (balances.next()) {
            patrimonial.write(balances, 0);
            // Column 8 is null when the account has no referential account, and then K155 stands
            // alone. The short layout takes only the final balance and its letter. An opening of
            // -100 with debits of 30 and credits of 50 ends at -120, so the short line holds the
            // code, 120 and C.
            if (!balances.isNull(8) && run.layout.shortBalances()) {
                // Held in a named string because the array keeps only views, which must not
                // outlive their text.
                const std::string code = balances.text(8);
                const std::array<std::string_view, 3> fields = {code, balances.view(6),
                                                                balances.view(7)};
                patrimonialMapping.writeTexts(fields);
            } else if (!balances.isNull(8)) {
                // The full line repeats opening, movements and final balance: for the same
                // figures, the code, 100, C, 30, 50, 120 and C.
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
        // Starts after the period's patrimonial rows are finished, so its K355 lines follow them
        // and come before the next K030.
        db::Cursor results(run.conn, kQueryK355, ofPeriod(k));
        while (results.next()) {
            result.write(results, 0);
            // Unlike K156, the K356 line has the same three fields in every layout.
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
    // Needs both a text in the closing and a layout that has the justification records.
    if (run.differenceJustification && run.layout.justifications()) {
        // Blanks are trimmed before the cut, so leading ones use up none of the 500 characters. A
        // text of blanks alone comes back empty and leads to no K915 or K935.
        const auto cut = run.conn.exec(kJustification, {*run.differenceJustification});
        if (!cut.text(0, 0).empty())
            justification = cut.text(0, 0);
    }
    if (justification) {
        auto patrimonialJustification = run.rows("K915");
        // A second pass is needed because these lines come after the balances of all periods.
        // Every balance gets one, including those without a referential account that had no K156.
        for (std::size_t k = 0; k < periods.size(); ++k) {
            db::Cursor balances(run.conn, kQueryK155, ofPeriod(k));
            while (balances.next()) {
                const std::string account = balances.text(0);
                // The order is the record's field order. The period, account and rule name come
                // first, the six amounts and letters fill positions 11 to 16, and the text is
                // last. An entry left out would shift the later ones and leave an empty field at
                // the end, without a compile error.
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
        // Starts only when the K915 lines of all periods are written, so the two records do not
        // interleave.
        auto resultJustification = run.rows("K935");
        for (std::size_t k = 0; k < periods.size(); ++k) {
            db::Cursor results(run.conn, kQueryK355, ofPeriod(k));
            while (results.next()) {
                const std::string account = results.text(0);
                // Same pattern with a single amount: the movement and its letter are fields 7 and
                // 8, the text field 9.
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
