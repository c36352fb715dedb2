/*
 * Writes block J of the accounting book: the balance sheets and result statements of the closings,
 * the verification term, the closing term and the signatories. Control enters at writeBlockJ,
 * which emits the records in file order and ends with the block's own line count. The statements
 * come from two queries whose rows are merged by closing position. The layout held in the run
 * picks query texts, parameter lists and field sets, so a change to a query's columns must be
 * followed where its rows are written. Queries on pg_temp.ecd_movimento need that temporary table
 * on the same connection beforehand.
 */
#include "ChartSql.h"
#include "EcdBlocks.h"
#include "EcdText.h"
#include "Movements.h"
#include "platform/db/Cursor.h"
#include "platform/db/SqlText.h"
#include "sped/DateText.h"
#include "sped/NumberText.h"
#include "sped/Windows1252.h"

#include <map>
#include <utility>

namespace norva::ecd {

namespace {

// Balance sheets of the closings: every active account of groups 1 to 3 with the totals of
// itself and its active sub-accounts over the selected branches for each closing's fiscal
// year, from the company's banded movements; synthetic accounts always, analytic ones with an
// opening or closing balance. $1 company, $2 bands (date[]), $3 positions (int[]), $4
// fiscal-year starts (date[]), $5 the days after their ends, $6 whether every group is listed.
const std::string kQueryJ100 = R"(
with exercicio as (
    select e.n, )" + bandOf("$2::date[]", "e.inicio") +
                               R"( as primeira,
           )" + bandOf("$2::date[]", "e.depois") +
                               R"( as depois
      from unnest($3::int[], $4::date[], $5::date[]) as e (n, inicio, depois)
),
proprio as (
    select m.conta, e.n,
           coalesce(sum(m.filial + m.matriz) filter (where m.faixa < e.primeira), 0)
               as anterior,
           coalesce(sum(m.filial + m.matriz) filter (where m.faixa >= e.primeira
                                                       and m.faixa < e.depois), 0)
               as movimento
      from pg_temp.ecd_movimento m
      join norva_fis.conta_contabil f on f.codigo_conta_contabil = m.conta and f.ativa = 1
     cross join exercicio e
     group by m.conta, e.n
),
acima as (
    select a.classificacao, p.n, p.anterior, p.movimento
      from proprio p
      join norva_fis.conta_contabil f on f.codigo_conta_contabil = p.conta)" +
                               sql::kLevelsOfAccount + R"(
),
total as (
    select classificacao, n, sum(anterior) as anterior, sum(movimento) as movimento
      from acima
     group by 1, 2
),
conta as (
    select btrim(cc.classificacao) as cod_agl,
           case when )" + sql::synthetic("cc") +
                               R"(
                then 'T' else 'D' end as ind_cod_agl,
           norva_fis.pkg_conta_contabil_nivel(cc.classificacao) as nivel_agl,
           btrim(cc.descricao) as descricao
      from norva_fis.conta_contabil cc
     where cc.codigo_empresa = $1::int
       and cc.ativa = 1
       and (cc.grupo_contas in (1, 2, 3) or $6::boolean)
)
select e.n,
       c.cod_agl,
       c.ind_cod_agl,
       c.nivel_agl,
       case when strpos(c.cod_agl, '.') = 0 then ''
            else left(c.cod_agl, length(c.cod_agl) - strpos(reverse(c.cod_agl), '.')) end,
       case when left(c.cod_agl, 1) = '1' then 'A' else 'P' end,
       c.descricao,
       abs(coalesce(t.anterior, 0)),
       case when coalesce(t.anterior, 0) < 0 then 'C' else 'D' end,
       abs(coalesce(t.anterior, 0) + coalesce(t.movimento, 0)),
       case when coalesce(t.anterior, 0) + coalesce(t.movimento, 0) < 0 then 'C' else 'D' end,
       ' '
  from exercicio e
 cross join conta c
  left join total t on t.classificacao = c.cod_agl and t.n = e.n
 where c.ind_cod_agl = 'T'
    or coalesce(t.anterior, 0) <> 0
    or coalesce(t.anterior, 0) + coalesce(t.movimento, 0) <> 0
 order by e.n, c.cod_agl collate "C")";

// The balance sheets of the older layouts: the accounts flagged as balance sheet whose totals
// moved or had an opening balance and close other than zero, with the closing value before
// the opening one and the group as 1 (assets) or 2 (liabilities). The parameters of kQueryJ100.
const std::string kQueryJ100Flagged = R"(
with exercicio as (
    select e.n, )" + bandOf("$2::date[]", "e.inicio") +
                                      R"( as primeira,
           )" + bandOf("$2::date[]", "e.depois") +
                                      R"( as depois
      from unnest($3::int[], $4::date[], $5::date[]) as e (n, inicio, depois)
),
proprio as (
    select m.conta, e.n,
           coalesce(sum(m.filial + m.matriz) filter (where m.faixa < e.primeira), 0)
               as anterior,
           coalesce(sum(m.debito) filter (where m.faixa >= e.primeira
                                            and m.faixa < e.depois), 0) as debito,
           coalesce(sum(m.credito) filter (where m.faixa >= e.primeira
                                             and m.faixa < e.depois), 0) as credito
      from pg_temp.ecd_movimento m
      join norva_fis.conta_contabil f on f.codigo_conta_contabil = m.conta and f.ativa = 1
     cross join exercicio e
     group by m.conta, e.n
),
acima as (
    select a.classificacao, p.n, p.anterior, p.debito, p.credito
      from proprio p
      join norva_fis.conta_contabil f on f.codigo_conta_contabil = p.conta)" +
                                      sql::kLevelsOfAccount + R"(
),
total as (
    select classificacao, n, sum(anterior) as anterior, sum(debito) as debito,
           sum(credito) as credito
      from acima
     group by 1, 2
)
select t.n,
       btrim(cc.classificacao),
       norva_fis.pkg_conta_contabil_nivel(cc.classificacao),
       case when left(btrim(cc.classificacao), 1) = '1' then '1' else '2' end,
       btrim(cc.descricao),
       abs(t.anterior + t.debito - t.credito),
       case when t.anterior + t.debito - t.credito < 0 then 'C' else 'D' end,
       abs(t.anterior),
       case when t.anterior < 0 then 'C' else 'D' end,
       ' '
  from total t
  join norva_fis.conta_contabil cc
    on cc.codigo_empresa = $1::int and btrim(cc.classificacao) = t.classificacao
 where cc.ativa = 1
   and cc.balanco_patrimonial = 1
   and (t.anterior <> 0 or t.debito <> 0 or t.credito <> 0)
   and t.anterior + t.debito - t.credito <> 0
   and $6::boolean is not null
 order by t.n, btrim(cc.classificacao) collate "C")";

// The result statements of the older layouts: per closing, the result accounts posted to by
// its closing entry, valued before it: the balance before the fiscal year's last day over the
// selected branches plus the account's own other entries of the closing date. The value's
// indicator tells analytic (D, R) from synthetic (N, P) and debit from credit. $1 company,
// $2 positions (int[]), $3 fiscal-years' ends (date[]), $4 closing dates (date[]), $5 the
// selected branches.
const std::string kQueryJ150OfClosingEntries = std::string(R"(
with encerramento as (
    select * from unnest($2::int[], $3::date[], $4::date[]) as e (n, fim, data_base)
),
conta as (
    select distinct e.n, e.fim, e.data_base, i.codigo_conta_contabil as conta
      from encerramento e
      join norva_fis.lancamento_contabil l
        on l.codigo_empresa = $1::int and l.data = e.data_base and l.origem = 9
      join norva_fis.item_lancamento_contabil i
        on i.id_lancamento_contabil = l.id_lancamento_contabil
),
abertura as (
    select k.n, k.data_base, k.conta,
           coalesce(sum(s.total_debito - s.total_credito), 0) as saldo
      from conta k
      left join norva_fis.saldo_conta s
        on s.codigo_conta_contabil = k.conta
       and s.data < k.fim
       and )") + sql::inBranches("s", "$5") +
                                               R"(
     group by k.n, k.data_base, k.conta
),
movimento as (
    select k.n, k.conta, sum(case i.tipo when 'D' then i.valor else -i.valor end) as valor
      from conta k
      join norva_fis.lancamento_contabil l
        on l.codigo_empresa = $1::int and l.data = k.data_base and l.origem <> 9
      join norva_fis.item_lancamento_contabil i
        on i.id_lancamento_contabil = l.id_lancamento_contabil
       and i.codigo_conta_contabil = k.conta
     group by k.n, k.conta
)
select a.n,
       btrim(cc.classificacao),
       norva_fis.pkg_conta_contabil_nivel(cc.classificacao),
       cc.descricao,
       abs(a.saldo + coalesce(m.valor, 0)),
       case when )" + sql::synthetic("cc") +
                                               R"(
            then case when a.saldo + coalesce(m.valor, 0) < 0 then 'P' else 'N' end
            else case when a.saldo + coalesce(m.valor, 0) < 0 then 'R' else 'D' end end,
       ' ', ' ', ' '
  from abertura a
  join norva_fis.conta_contabil cc on cc.codigo_conta_contabil = a.conta
  left join norva_fis.conta_contabil pai on pai.codigo_conta_contabil = cc.sequencial_pai
  left join movimento m on m.n = a.n and m.conta = a.conta
 where cc.codigo_empresa = $1::int
   and cc.ativa = 1
   and cc.grupo_contas = 4
   and )" + sql::kOrphanRule + R"(
 order by a.n, btrim(cc.classificacao) collate "C")";

// Result statements: every active result account with its balance just before the closing
// entries at each closing date (final) and at the end of the fiscal year before (initial, 0 for
// the company's first), over the selected branches. A line carries the total of every account
// of the company under its classification, active or not, so that the statement adds up to the
// ledger. The balance through a day comes from the banded movements (each such day ends a
// band); the closing entries of that day are then taken back out. $1 company, $2 bands
// (date[]), $3 closing dates (date[]), $4 the ends of the fiscal years before (date[], null for
// none), $5 the selected branches.
const std::string kQueryJ150 = std::string(R"(
with encerramento as (
    select e.n, e.data_base, e.anterior,
           )") + bandOf("$2::date[]", "e.data_base + 1") +
                               R"( as depois,
           )" + bandOf("$2::date[]", "e.anterior + 1") +
                               R"( as depois_anterior
      from unnest($3::date[], $4::date[]) with ordinality as e (data_base, anterior, n)
),
parcela as (
    select m.conta, e.n,
           sum(m.filial + m.matriz) filter (where m.faixa < e.depois) as final,
           sum(m.filial + m.matriz) filter (where m.faixa < e.depois_anterior) as inicial
      from pg_temp.ecd_movimento m
     cross join encerramento e
     group by m.conta, e.n
    union all
    select i.codigo_conta_contabil, e.n,
           -sum(case i.tipo when 'D' then i.valor else -i.valor end)
               filter (where l.data = e.data_base),
           -sum(case i.tipo when 'D' then i.valor else -i.valor end)
               filter (where l.data = e.anterior)
      from encerramento e
      join norva_fis.lancamento_contabil l
        on l.codigo_empresa = $1::int and l.data in (e.data_base, e.anterior) and l.origem = 9
      join norva_fis.item_lancamento_contabil i
        on i.id_lancamento_contabil = l.id_lancamento_contabil
     where )" + sql::inBranches("i", "$5") +
                               R"(
     group by i.codigo_conta_contabil, e.n
),
total as (
    select a.classificacao, p.n, sum(p.final) as final, sum(p.inicial) as inicial
      from parcela p
      join norva_fis.conta_contabil f
        on f.codigo_conta_contabil = p.conta and f.codigo_empresa = $1::int)" +
                               sql::kLevelsOfAccount + R"(
     group by 1, 2
),
linha as (
    select btrim(cc.classificacao) as cod_agl,
           case when )" + sql::synthetic("cc") +
                               R"( then 'T' else 'D' end as ind_cod_agl,
           norva_fis.pkg_conta_contabil_nivel(cc.classificacao) as nivel_agl,
           btrim(pai.classificacao) as cod_agl_sup,
           cc.descricao,
           case when cc.tipo_classificacao = 'R' then 'R' else 'D' end as ind_grp_dre
      from norva_fis.conta_contabil cc
      left join norva_fis.conta_contabil pai on pai.codigo_conta_contabil = cc.sequencial_pai
     where cc.codigo_empresa = $1::int
       and cc.ativa = 1
       and cc.grupo_contas = 4
       and )" + sql::kOrphanRule +
                               R"(
)
select e.n,
       row_number() over (partition by e.n order by l.cod_agl collate "C"),
       l.cod_agl, l.ind_cod_agl, l.nivel_agl, l.cod_agl_sup, l.descricao,
       abs(coalesce(t.inicial, 0)),
       case when coalesce(t.inicial, 0) < 0 then 'C' else 'D' end,
       abs(coalesce(t.final, 0)),
       case when coalesce(t.final, 0) < 0 then 'C' else 'D' end,
       l.ind_grp_dre,
       ' '
  from encerramento e
 cross join linha l
  left join total t on t.classificacao = l.cod_agl and t.n = e.n
 order by e.n, l.cod_agl collate "C")";

// Merges two row streams, both sorted by closing position, with the list of closings: for position
// i it writes the J005 header, then the J100 rows and the J150 rows that carry i. A closing's
// position is its index in statementClosings plus one, so the order of that list decides both the
// order in the file and which closing counts as the one before.
void writeStatements(EcdRun& run)
{
    const auto& closings = run.statementClosings;
    // Without closings there is nothing to pair the rows with, so no query is opened and the block
    // goes on without J005, J100 and J150.
    if (closings.empty())
        return;
    // One date per closing, in list order. The queries' unnest pairs its arrays element by
    // element, and kQueryJ150 takes the position from the element's rank, so skipping or sorting
    // entries here would attach balances to the wrong closing.
    std::vector<std::string> dates;
    for (const auto& closing : closings)
        dates.push_back(closing.closingDate);
    // These arrays go to the balance sheet queries as they are. daysAfter is an exclusive limit: a
    // movement belongs to the year when its band is at or after the one of the start and before
    // the one of the day after the end.
    const auto years = run.fiscalYears();
    const std::string company = std::to_string(run.company);
    using BalanceSheet = EcdLayout::BalanceSheet;
    using ResultStatement = EcdLayout::ResultStatement;
    const BalanceSheet sheetKind = run.layout.balanceSheet;
    const ResultStatement resultKind = run.layout.resultStatement;
    // Both balance sheet queries take the same six parameters in the same order. The last one
    // lifts the limit to groups 1 to 3 in kQueryJ100; kQueryJ100Flagged only tests it for null,
    // which holds for "true" and "false" alike, so its value changes nothing there.
    db::Cursor sheets(run.conn,
                      sheetKind == BalanceSheet::FlaggedAccounts ? kQueryJ100Flagged : kQueryJ100,
                      {company, run.bands, years.positions, years.starts, years.daysAfter,
                       sheetKind == BalanceSheet::AllGroups ? "true" : "false"});
    std::vector<std::string> ends, previousEnds;
    for (const auto& closing : closings) {
        ends.push_back(closing.fiscalYearEnd);
        // A closing with no year before it still needs an element, or the later ones would shift
        // by one position. NULL is the array literal's word for a null date, while an empty text
        // could not be read as a date. With a null date no closing entry matches l.data =
        // e.anterior, so nothing is taken out of the initial balance.
        previousEnds.push_back(closing.previousYearEnd.empty() ? "NULL" : closing.previousYearEnd);
    }
    // The query and its parameter list hang on this one flag and must change together: $2 is the
    // list of positions in one query and the list of bands in the other.
    const bool ofClosingEntries = resultKind == ResultStatement::ClosingEntryAccounts;
    // kQueryJ150 adds the closing entries back with the opposite sign. An account at -900 before
    // closing gets a debit of 900 on the closing date, so its balance through that day is 0; the
    // second part of the union contributes -900, the sum is -900 again and the line shows 900 with
    // side C.
    db::Cursor results(run.conn, ofClosingEntries ? kQueryJ150OfClosingEntries : kQueryJ150,
                       ofClosingEntries
                           ? std::vector<db::Param>{company, years.positions, db::sqlArray(ends),
                                                    db::sqlArray(dates), run.branches}
                           : std::vector<db::Param>{company, run.bands, db::sqlArray(dates),
                                                    db::sqlArray(previousEnds), run.branches});
    auto sheet = run.rows("J100");
    auto result = run.rows("J150");
    // Each cursor is moved to its first row before the loop, and from then on the flag tells
    // whether a current row exists. The loops below test the flag before reading column 0, so an
    // empty result is never read.
    bool moreSheets = sheets.next();
    bool moreResults = results.next();

    // Final balance and side of each line, by classification and closing position: the
    // initial values of a closing are the final ones of the closing before it.
    std::map<std::pair<std::string, std::size_t>, std::pair<std::string, std::string>> previous;
    const std::size_t rowCount = closings.size();
    // Counts from 1 because the queries number the closings from 1; the vector itself is read at i
    // - 1.
    for (std::size_t i = 1; i <= closings.size(); ++i) {
        const auto& closing = closings[i - 1];
        // The cursor gives column 0 as text, so the position is compared as text too. That is
        // exact for plain integers, and the rows are ordered by the number in SQL, so position 10
        // comes after 9 and not after 1.
        const std::string position = std::to_string(i);
        // A closing marked previousYear gets no header and no balance sheet; in the statement form
        // with initial and final values it only supplies balances to the closing after it.
        if (!closing.previousYear) {
            const db::Date start = db::Date::parse(closing.fiscalYearStart);
            const db::Date end = db::Date::parse(closing.fiscalYearEnd);
            run.out.record("J005", {sped::dateText(start.year(), start.month(), start.day()),
                                    sped::dateText(end.year(), end.month(), end.day()), "1", " "});
            // Takes the rows of this closing and stops at the first row of another one, which
            // stays current for a later pass. Rows are consumed only inside this branch, so the
            // positions given to the query must leave out previousYear closings: a row for one of
            // them would remain in front and hold back all that follow.
            for (; moreSheets && sheets.view(0) == position; moreSheets = sheets.next()) {
                // Column 0 is the position used for the merge and not a field, so the record
                // starts at column 1. The query has already split each signed balance into amount
                // and side: in the flagged form an opening of 100, debits of 50 and credits of 180
                // close at -30, written as 30 with side C, while the opening is 100 with side D.
                sheet.write(sheets, 1);
                run.tick("J");
            }
        }
        // Unlike the balance sheet loop this one runs for previousYear closings as well, so their
        // rows are consumed and the cursor reaches the next position.
        for (; moreResults && results.view(0) == position; moreResults = results.next()) {
            // This query returns its columns in field order after the position, so the row goes
            // out unchanged. Its single indicator carries both the kind of account and the side:
            // an analytic account at -500 becomes 500 with R, a synthetic one at -500 becomes 500
            // with P.
            if (resultKind == ResultStatement::ClosingEntryAccounts) {
                result.write(results, 1);
                run.tick("J");
                continue;
            }
            // This form has neither a line number nor an initial balance, so columns 1, 7 and 8 of
            // kQueryJ150 are left out and the other nine keep their order. A column added to that
            // query shifts the indexes here and in the twelve-field form below.
            if (resultKind == ResultStatement::FinalBalances) {
                const std::array<std::string_view, 9> fields = {
                    results.view(2),  results.view(3),  results.view(4),
                    results.view(5),  results.view(6),  results.view(9),
                    results.view(10), results.view(11), results.view(12)};
                result.writeTexts(fields);
                run.tick("J");
                continue;
            }
            // The values are copied into strings because the map keeps them after the cursor has
            // moved on to other rows.
            const std::string code(results.view(2));
            const std::string finalValue(results.view(9));
            const std::string finalSide(results.view(10));
            // Stored before the previousYear test below, so that a closing which writes no lines
            // still passes its final balances on. Accounts sharing a classification also share one
            // total in the query, so a repeated key overwrites the pair with the same values.
            previous[{code, i}] = {finalValue, finalSide};
            // Starts as the line's own final balance, which stays in place when neither branch
            // below replaces it.
            std::pair<std::string, std::string> initial = {finalValue, finalSide};
            if (i == 1) {
                if (rowCount > 2)
                    initial = {std::string(results.view(7)), std::string(results.view(8))};
            } else if (auto found = previous.find({code, i - 1}); found != previous.end()) {
                // With the account 4.1 at 100 D in closing 1 and 250 D in closing 2, the second
                // line finds the key (4.1, 1) and shows 100 D as initial and 250 D as final,
                // whatever the query returned in columns 7 and 8.
                initial = found->second;
            }
            if (!closing.previousYear) {
                // The views of the initial pair point into the local strings, which live until the
                // end of this pass and so outlast the write.
                const std::array<std::string_view, 12> fields = {
                    results.view(1), results.view(2),  results.view(3),  results.view(4),
                    results.view(5), results.view(6),  initial.first,    initial.second,
                    results.view(9), results.view(10), results.view(11), results.view(12)};
                result.writeTexts(fields);
                run.tick("J");
            }
        }
    }
}

// The verification term of a substitute book, with its document inside the record.
void writeVerificationTerm(EcdRun& run)
{
    // The condition on the purpose is part of the query, so a book that is not a substitute
    // returns no row and gets no J801. The document is binary and is fetched as hexadecimal text,
    // which passes through a text result unchanged.
    const auto term = run.conn.exec(
        "select '001', encode(ecd_arquivo_rtf, 'hex'), codigo_motivo_substituicao, "
        "ecd_nome_arquivo_rtf"
        "  from norva_fis.apuracao_contabil"
        " where id_apuracao_contabil = $1::bigint and ecd_finalidade_escrituracao = 1",
        {std::to_string(run.closingId)});
    for (int r = 0; r < term.rows(); ++r) {
        // Turns the hexadecimal text back into the stored bytes before they are shaped for the
        // record.
        const std::string document = documentLines(bytesFromHex(term.text(r, 1)));
        // The reason brings its own separator, so a layout without it drops the whole field
        // instead of leaving an empty one.
        const std::string reason =
            run.layout.substitutionReason ? term.text(r, 2) + "|" : std::string();
        // The record is put together by hand, separators included. With reason 2 it reads
        // 001|name|2||document|J801FIM| and without a reason 001|name||document|J801FIM|; the
        // empty field before the document is present in both.
        run.out.rawRecord("J801", term.text(r, 0) + "|" + fileNamePart(term.text(r, 3)) + "|" +
                                      reason + "|" + document + "|J801FIM|");
    }
}

// Signatories: the accountant and the attorney, then, for a substitute book, the person
// responsible for the verification term.
const std::string kQueryJ930 = R"(
select nome, documento, descricao, cod_qualif, crc, email, fone, crc_uf, num_seq, dt_crc,
       resp_legal
  from (
    select ac.ecf_contador_nome as nome, ac.ecf_contador_cnpj_cpf as documento, q.descricao,
           ac.ecf_contador_cod_qualif as cod_qualif, ac.ecf_contador_crc as crc,
           ac.ecf_contador_email as email, ac.ecf_contador_fone as fone,
           ac.ecf_contador_crc_uf as crc_uf,
           case when ac.ecf_contador_cod_qualif in (900, 910)
                then ac.ecf_contador_crc_uf || '/' || to_char(ac.ecf_contador_crc_data, 'YYYY')
                     || '/' || ac.ecf_contador_crc end as num_seq,
           to_char(ac.ecf_contador_crc_data, 'DDMMYYYY') as dt_crc,
           ac.ecf_contador_resp_legal as resp_legal, 0 as parte
      from norva_fis.apuracao_contabil ac
      left join norva_fis.v_ecf_cod_qualificacao q
        on %ACCOUNTANT%
     where ac.id_apuracao_contabil = $1::bigint and ac.ecf_contador_nome is not null
    union
    select ac.ecf_procurador_nome, ac.ecf_procurador_cnpj_cpf, q.descricao,
           ac.ecf_procurador_cod_qualif, ac.ecf_procurador_crc, ac.ecf_procurador_email,
           ac.ecf_procurador_fone, ac.ecf_procurador_crc_uf,
           case when ac.ecf_procurador_cod_qualif in (900, 910)
                then ac.ecf_procurador_crc_uf || '/'
                     || to_char(ac.ecf_procurador_crc_data, 'YYYY') || '/'
                     || ac.ecf_procurador_crc end,
           to_char(ac.ecf_procurador_crc_data, 'DDMMYYYY'), ac.ecf_procurador_resp_legal, 0
      from norva_fis.apuracao_contabil ac
      left join norva_fis.v_ecf_cod_qualificacao q
        on %ATTORNEY%
     where ac.id_apuracao_contabil = $1::bigint and ac.ecf_procurador_nome is not null
    union all
select ac.ecd_resp_termo_nome, ac.ecd_resp_termo_cnpj_cpf, q.descricao,
       ac.ecd_resp_termo_cod_qualif, ac.ecd_resp_termo_crc, ac.ecd_resp_termo_email,
       ac.ecd_resp_termo_fone, ac.ecd_resp_termo_crc_uf,
       case when ac.ecd_resp_termo_cod_qualif in (900, 910)
            then ac.ecd_resp_termo_crc_uf || '/' || to_char(ac.ecd_resp_termo_crc_data, 'YYYY')
                 || '/' || ac.ecd_resp_termo_crc end,
       to_char(ac.ecd_resp_termo_crc_data, 'DDMMYYYY'), 'N', 1
  from norva_fis.apuracao_contabil ac
  left join norva_fis.v_ecf_cod_qualificacao q
    on %TERM%
 where ac.id_apuracao_contabil = $1::bigint
   and ac.ecd_finalidade_escrituracao = 1
   and ac.ecd_resp_termo_nome is not null
) signatarios
 order by parte, nome collate "C", documento collate "C")";

// The signatories' query with their qualification descriptions joined as the layout does:
// by the stored qualification or by the qualification code.
std::string queryJ930(EcdLayout::Signatories signatories)
{
    using Signatories = EcdLayout::Signatories;
    // Builds one join condition. By record it compares the stored id, as in
    // q.id_ecf_cod_qualificacao = ac.id_ecd_resp_termo_cod_qualif; by code it compares the
    // qualification code, as in q.codigo = ac.ecf_contador_cod_qualif.
    const auto joined = [&](bool byRecord, const char* record, const char* code) {
        return byRecord ? std::string("q.id_ecf_cod_qualificacao = ac.") + record
                        : std::string("q.codigo = ac.") + code;
    };
    const bool othersByRecord = signatories == Signatories::ByRecord;
    // Works on a copy, so the shared text keeps its marks for the next call.
    std::string query = kQueryJ930;
    // Replaces the first occurrence only, which is enough because each mark stands once in
    // kQueryJ930. The mark must exist: with find returning npos, replace throws std::out_of_range.
    const auto put = [&](std::string_view mark, const std::string& by) {
        query.replace(query.find(mark), mark.size(), by);
    };
    // The accountant is joined by code only under ByCode, the other two by record only under
    // ByRecord. Any other value therefore mixes both: the accountant by stored id, the attorney
    // and the term's signatory by code.
    put("%ACCOUNTANT%", joined(signatories != Signatories::ByCode, "id_ecf_cod_qualificacao",
                               "ecf_contador_cod_qualif"));
    put("%ATTORNEY%",
        joined(othersByRecord, "id_ecf_proc_cod_qualificacao", "ecf_procurador_cod_qualif"));
    put("%TERM%",
        joined(othersByRecord, "id_ecd_resp_termo_cod_qualif", "ecd_resp_termo_cod_qualif"));
    return query;
}

// The signatories of the layouts of 2012 to 2015: the accountant and the director of the
// fiscal year set up within the period, merged and by name; a role without a name has no
// signatory. The accountant's CRC number is state/year/number when all three are known.
// $1 company, $2 and $3 the period.
const char* const kQueryJ930OfFiscalYear = R"(
select nome, documento, qualificacao, codigo, crc, ' ', ' ', uf_crc, num_seq, dt_crc
  from (
    select btrim(c.contador_nome) as nome, norva.so_numero(c.contador_cpf) as documento,
           'Contabilista' as qualificacao, '900' as codigo, c.contador_crc as crc,
           c.contador_uf as uf_crc,
           case when c.contador_uf is not null and c.contador_ano_crc is not null
                     and c.contador_crc is not null
                then c.contador_uf || '/' || c.contador_ano_crc || '/' || c.contador_crc
                else ' ' end as num_seq,
           to_char(c.contador_data_valid_crc, 'DDMMYYYY') as dt_crc
      from norva_fis.configuracao_exercicio c
     where c.codigo_empresa = $1::int
       and c.data_inicio between $2::date and $3::date
       and c.data_final between $2::date and $3::date
       and c.contador_nome is not null
    union
    select btrim(c.diretor_nome), norva.so_numero(c.diretor_cpf), 'Diretor', '203', null, null,
           null, null
      from norva_fis.configuracao_exercicio c
     where c.codigo_empresa = $1::int
       and c.data_inicio between $2::date and $3::date
       and c.data_final between $2::date and $3::date
       and c.diretor_nome is not null
  ) signatarios
 order by nome collate "C", documento collate "C", codigo collate "C")";

// The verification term's signatory; the CRC number in the layout's form state/year/number.
const char* const kQueryJ932 = R"(
select ac.ecd_resp_termo_nome, ac.ecd_resp_termo_cnpj_cpf, q.descricao,
       ac.ecd_resp_termo_cod_qualif, ac.ecd_resp_termo_crc, ac.ecd_resp_termo_email,
       ac.ecd_resp_termo_fone, ac.ecd_resp_termo_crc_uf,
       ac.ecd_resp_termo_crc_uf || '/' || to_char(ac.ecd_resp_termo_crc_data, 'YYYY') || '/'
           || ac.ecd_resp_termo_crc,
       to_char(ac.ecd_resp_termo_crc_data, 'DDMMYYYY')
  from norva_fis.apuracao_contabil ac
  left join norva_fis.v_ecf_cod_qualificacao q
    on q.id_ecf_cod_qualificacao = ac.id_ecd_resp_termo_cod_qualif
 where ac.id_apuracao_contabil = $1::bigint
   and ac.ecd_finalidade_escrituracao = 1)";

} // namespace

// Writes the block from J001 to J990. The order of the calls is the order of the records in the
// file, and J990 has to come last because it counts what was written before it.
void writeBlockJ(EcdRun& run)
{
    run.tick("J", true);
    run.out.record("J001", {"0"});
    // The J005 switch governs the whole group: without it the J100 and J150 lines are left out as
    // well, since they are written under its headers.
    if (run.writes("J005"))
        writeStatements(run);
    // The layouts before 5 have no verification term.
    if (run.layout.tables->find("J801"))
        writeVerificationTerm(run);

    const auto company =
        run.conn.exec("select razao_social from norva_fis.empresa where codigo_empresa = $1::int",
                      {std::to_string(run.company)});
    // A company that is not found gives no J900 and leaves run.lineJ900 at its earlier value.
    for (int r = 0; r < company.rows(); ++r) {
        // QTD_LIN_J900 is written literally as a mark in the place of a line count; more records
        // follow this one, so the file's length is not settled yet.
        run.out.record("J900",
                       {"TERMO DE ENCERRAMENTO", orderNumberText(run.parameters.order),
                        bookName(run.bookForm), company.text(r, 0), "QTD_LIN_J900",
                        sped::dateText(run.initial.year(), run.initial.month(), run.initial.day()),
                        sped::dateText(run.final.year(), run.final.month(), run.final.day())});
        // Taken right after the record is written, when the count of physical lines still ends at
        // J900. Writing anything in between would make it point to a later line.
        run.lineJ900 = run.out.physicalLines();
    }
    const std::string closing = std::to_string(run.closingId);
    // Only this form reads the signatories from the fiscal year's setup, by company and period;
    // the others read them from the closing, by its id.
    if (run.layout.signatories == EcdLayout::Signatories::FiscalYear) {
        // Layout 1 writes the first five fields only.
        const auto signatories =
            run.conn.exec(kQueryJ930OfFiscalYear, run.commonParams(CommonParam::FinalDate));
        auto signatory = run.rows("J930");
        std::vector<std::string> texts;
        for (int r = 0; r < signatories.rows(); ++r) {
            texts.clear();
            // The layout's field count decides how many of the query's ten columns are used,
            // always from the left. New columns therefore belong at the end of the query, and a
            // layout must not ask for more than it returns.
            for (std::size_t f = 0; f < signatory.fieldCount(); ++f)
                texts.push_back(signatories.text(r, static_cast<int>(f)));
            // The views are made only once the row's texts are complete: a later push_back could
            // move the strings, and the clear for the next row ends their life.
            const std::vector<std::string_view> fields(texts.begin(), texts.end());
            signatory.writeTexts(fields);
        }
    } else
        run.rows("J930").writeAll(run.conn.exec(queryJ930(run.layout.signatories), {closing}));
    // The term's signatory is already among the J930 lines of a substitute book; this record
    // repeats the person with the CRC data. For other books the query returns no row, so nothing
    // is written even when the layout has the record.
    if (run.writes("J932"))
        run.rows("J932").writeAll(run.conn.exec(kQueryJ932, {closing}));
    // The added 1 is J990 itself, which is not yet written when the count is taken: 40 records
    // before it give 41.
    run.out.record("J990", {std::to_string(run.out.blockCount('J') + 1)});
    run.tick("J", true);
}

} // namespace norva::ecd
