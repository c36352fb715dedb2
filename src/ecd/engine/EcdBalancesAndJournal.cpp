#include "ChartSql.h"
#include "EcdBlocks.h"
#include "EcdText.h"
#include "MonthList.h"
#include "Movements.h"
#include "platform/db/Cursor.h"
#include "platform/db/SqlText.h"
#include "sped/DateText.h"
#include "sped/NumberText.h"

#include <array>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace norva::ecd {

namespace {

const std::string kBranches = placeholder(CommonParam::Branches);

// Monthly balances of the active analytic accounts, every month from the company's banded
// movements. $1 bands (date[]), $2 month starts (date[]), $3 the days after the months' ends.
const std::string kQueryI155 = std::string(R"(
with mes as (
    select m.n, )") + bandOf("$1::date[]", "m.inicio") +
                               R"( as primeira,
           )" + bandOf("$1::date[]", "m.depois") +
                               R"( as depois
      from unnest($2::date[], $3::date[]) with ordinality as m (inicio, depois, n)
),
mensal as (
    select p.conta, m.n,
           coalesce(sum(p.filial) filter (where p.faixa < m.primeira), 0) as anterior_filial,
           coalesce(sum(p.matriz) filter (where p.faixa < m.primeira), 0) as anterior_matriz,
           coalesce(sum(p.debito) filter (where p.faixa >= m.primeira
                                            and p.faixa < m.depois), 0) as debito,
           coalesce(sum(p.credito) filter (where p.faixa >= m.primeira
                                             and p.faixa < m.depois), 0) as credito
      from pg_temp.ecd_movimento p
     cross join mes m
     group by p.conta, m.n
)
select t.n,
       btrim(cc.classificacao),
       '',
       abs(t.anterior_filial + t.anterior_matriz),
       case when t.anterior_filial + t.anterior_matriz < 0 then 'C' else 'D' end,
       t.debito,
       t.credito,
       abs(t.anterior_filial + t.anterior_matriz + t.debito - t.credito),
       case when t.anterior_filial + t.anterior_matriz + t.debito - t.credito < 0 then 'C'
            else 'D' end
  from mensal t
  join norva_fis.conta_contabil cc on cc.codigo_conta_contabil = t.conta
  left join norva_fis.conta_contabil pai on pai.codigo_conta_contabil = cc.sequencial_pai
 where )" + sql::writtenAccount() +
                               R"(
   and (t.anterior_filial <> 0 or t.anterior_matriz <> 0 or t.debito <> 0 or t.credito <> 0)
   and not )" + sql::synthetic("cc") +
                               R"(
   and abs(t.anterior_filial + t.anterior_matriz) + abs(t.debito) + abs(t.credito) > 0
 order by t.n, btrim(cc.classificacao) collate "C")";

void writeMonthlyBalances(EcdRun& run)
{
    const auto months = run.layout.monthsFromYearStart ? calendarMonths(run.initial, run.final)
                                                       : balanceMonths(run.initial, run.final);
    std::vector<std::string> starts, daysAfter;
    for (const auto& month : months) {
        starts.push_back(month.first.toIso());
        daysAfter.push_back(month.last.addDays(1).toIso());
    }
    db::Cursor balances(run.conn, kQueryI155,
                        {run.bands, db::sqlArray(starts), db::sqlArray(daysAfter)});
    auto balance = run.rows("I155");
    bool more = balances.next();
    for (std::size_t k = 0; k < months.size(); ++k) {
        const auto& m = months[k];
        run.out.record("I150", {sped::dateText(m.first.year(), m.first.month(), m.first.day()),
                                sped::dateText(m.last.year(), m.last.month(), m.last.day())});
        const std::string band = std::to_string(k + 1);
        for (; more && balances.view(0) == band; more = balances.next()) {
            balance.write(balances, 1);
            run.tick("I");
        }
    }
}

// The journal: the period's entries and the closing's extemporaneous ones (dated at the end of
// the period, with their own date beside), each with its items in active accounts of selected
// branches. An entry is written when it has such an item and its debits in the selected
// branches add up to more than zero. The common parameters, and $6 whether the layout has the
// extemporaneous entries and the reason as the items' history.
// The entries take their history and reason once each, and their items are read per entry
// from its index (a few each) rather than the whole table's.
const std::string kQueryJournal = std::string(R"(
with conta_valida as (
    select cc.codigo_conta_contabil, cc.classificacao
      from norva_fis.conta_contabil cc
      left join norva_fis.conta_contabil pai on pai.codigo_conta_contabil = cc.sequencial_pai
     where )") + sql::writtenAccount() +
                                  R"(
),
lancamento as (
    select l.id_lancamento_contabil as id, l.data, l.documento, h.codigo_historico,
           to_char(l.data, 'DDMMYYYY') as dt_lcto,
           case when l.origem = 9 then 'E' else 'N' end as ind_lcto,
           ' ' as dt_lcto_ext, 0 as parte,
           case when x.id_lancamento_contabil is null or not $6::boolean then ' '
                else x.motivo end as motivo
      from norva_fis.lancamento_contabil l
      left join norva_fis.historico h on h.id_historico = l.id_historico
      left join norva_fis.lancamento_extemporaneo x
        on x.id_lancamento_contabil = l.id_lancamento_contabil
     where l.codigo_empresa = $1::int
       and l.data between $2::date and $3::date
    union all
    select l.id_lancamento_contabil, l.data, l.documento, h.codigo_historico,
           to_char($3::date, 'DDMMYYYY'), 'X', to_char(l.data, 'DDMMYYYY'), 1, x.motivo
      from norva_fis.lancamento_contabil l
      join norva_fis.lancamento_extemporaneo x
        on x.id_lancamento_contabil = l.id_lancamento_contabil
      left join norva_fis.historico h on h.id_historico = l.id_historico
     where x.id_apuracao_contabil = $5::bigint
       and l.data > date '1980-01-01'
       and $6::boolean
),
lancado as (
    select l.*, i.id_item_lancamento, i.codigo_objeto_custo, i.valor, i.tipo, i.filial_escolhida,
           v.classificacao,
           coalesce(sum(i.valor) filter (where i.tipo = 'D' and i.filial_escolhida) over w, 0)
               as vl_lcto,
           bool_or(v.classificacao is not null and i.filial_escolhida) over w as tem_item
      from lancamento l
     cross join lateral (
            select i.id_item_lancamento, i.codigo_conta_contabil, i.codigo_objeto_custo,
                   i.valor, i.tipo, )" +
                                  sql::inBranches("i", kBranches) +
                                  R"( as filial_escolhida
              from norva_fis.item_lancamento_contabil i
             where i.id_lancamento_contabil = l.id
            offset 0) i
      left join conta_valida v on v.codigo_conta_contabil = i.codigo_conta_contabil
    window w as (partition by l.data, l.documento collate "C", l.id, l.parte
                 order by i.id_item_lancamento
                 rows between unbounded preceding and unbounded following)
)
select t.id || '.' || t.parte,
       t.id, t.dt_lcto, t.vl_lcto, t.ind_lcto, t.dt_lcto_ext,
       t.classificacao, t.codigo_objeto_custo, coalesce(t.valor, 0), t.tipo, '',
       t.codigo_historico, t.motivo, ''
  from lancado t
 where t.vl_lcto > 0
   and t.tem_item
   and t.classificacao is not null
   and t.filial_escolhida
 order by t.data, t.documento collate "C", t.id, t.parte, t.id_item_lancamento)";

void writeJournal(EcdRun& run)
{
    auto params = run.commonParams();
    params.emplace_back(run.layout.journalWithExtemporaneous ? "true" : "false");
    db::Cursor journal(run.conn, kQueryJournal, params);
    auto entry = run.rows("I200");
    auto item = run.rows("I250");
    std::string current;
    while (journal.next()) {
        if (journal.view(0) != current) {
            current = journal.view(0);
            entry.write(journal, 1);
        }
        // The older layouts join the items to their entry's standard history: an entry
        // without one keeps its line, its items are not written.
        if (!run.layout.journalWithExtemporaneous && journal.isNull(11))
            continue;
        item.write(journal, 6);
        run.tick("I");
    }
}

// Daily balance sheets: the days the company's selected books moved, and per day the day's
// debits and credits of its active analytic accounts, kept when they or the opening balance
// of the period are not zero. The common parameters up to the branches.
const std::string kQueryDays = R"(
select distinct s.data, to_char(s.data, 'DDMMYYYY')
  from norva_fis.saldo_conta s
  join norva_fis.conta_contabil f on f.codigo_conta_contabil = s.codigo_conta_contabil
 where f.codigo_empresa = $1::int
   and f.ativa = 1
   and s.data between $2::date and $3::date
   and )" + sql::inBranches("s", kBranches) +
                               R"(
 order by 1)";

const std::string kQueryI310 = std::string(R"(
with analitica as (
    select cc.codigo_conta_contabil, cc.classificacao
      from norva_fis.conta_contabil cc
      left join norva_fis.conta_contabil pai on pai.codigo_conta_contabil = cc.sequencial_pai
     where cc.codigo_empresa = $1::int
       and cc.ativa = 1
       and not )") + sql::synthetic("cc") +
                               R"(
       and )" + sql::kOrphanRule +
                               R"(
),
abertura as (
    select s.codigo_conta_contabil as conta,
           sum(case when s.id_filial is not null then s.total_debito - s.total_credito
                    else 0 end) as filial,
           sum(case when s.id_filial is null then s.total_debito - s.total_credito
                    else 0 end) as matriz
      from norva_fis.saldo_conta s
     where s.codigo_conta_contabil in (select codigo_conta_contabil from analitica)
       and s.data < $2::date
       and )" + sql::inBranches("s", kBranches) +
                               R"(
     group by 1
),
dia as (
    select s.data, s.codigo_conta_contabil as conta, sum(s.total_debito) as debito,
           sum(s.total_credito) as credito
      from norva_fis.saldo_conta s
     where s.codigo_conta_contabil in (select codigo_conta_contabil from analitica)
       and s.data between $2::date and $3::date
       and )" + sql::inBranches("s", kBranches) +
                               R"(
     group by 1, 2
)
select to_char(d.data, 'YYYY-MM-DD'), btrim(a.classificacao), '', d.debito, d.credito
  from dia d
  join analitica a on a.codigo_conta_contabil = d.conta
  left join abertura b on b.conta = d.conta
 where coalesce(b.filial, 0) <> 0 or coalesce(b.matriz, 0) <> 0 or d.debito <> 0
    or d.credito <> 0
 order by d.data, btrim(a.classificacao) collate "C")";

void writeDailyBalanceSheets(EcdRun& run)
{
    const std::vector<db::Param> params = run.commonParams(CommonParam::Branches);
    db::Cursor days(run.conn, kQueryDays, params);
    db::Cursor balances(run.conn, kQueryI310, params);
    auto balance = run.rows("I310");
    bool more = balances.next();
    while (days.next()) {
        run.out.record("I300", {days.view(1)});
        const std::string day(days.view(0));
        for (; more && balances.view(0) == day; more = balances.next()) {
            balance.write(balances, 1);
            run.tick("I");
        }
    }
}

// The period's closings, each an I350 followed by the balances of the result accounts just
// before its closing entries.
const std::string kQueryClosings = std::string(R"(
select to_char(e.data_base, 'YYYY-MM-DD'), to_char(e.data_base, 'DDMMYYYY'))") +
                                   sql::kPeriodClosings + R"(
 order by e.data_base)";

// The accounts of each closing's closing entries with their balance through the closing date
// over the selected branches, from the banded movements (the day after each closing date starts
// a band), less the closing entries of that day over the same branches. The common parameters
// up to the branches, and $5 the bands (date[]).
const std::string kQueryI355 = std::string(R"(
with dia as (
    select distinct e.data_base,
           )") + bandOf("$5::date[]", "e.data_base + 1") +
                               R"( as depois)" + sql::kPeriodClosings + R"(
),
fechamento as (
    select d.data_base, d.depois, i.codigo_conta_contabil as conta,
           coalesce(sum(case i.tipo when 'D' then i.valor else -i.valor end)
                        filter (where )" +
                               sql::inBranches("i", kBranches) + R"(), 0) as valor
      from dia d
      join norva_fis.lancamento_contabil l
        on l.codigo_empresa = $1::int and l.data = d.data_base and l.origem = 9
      join norva_fis.item_lancamento_contabil i
        on i.id_lancamento_contabil = l.id_lancamento_contabil
     group by 1, 2, 3
),
antes as (
    select f.data_base, f.conta, coalesce(sum(m.filial + m.matriz), 0) - f.valor as saldo
      from fechamento f
      left join pg_temp.ecd_movimento m on m.conta = f.conta and m.faixa < f.depois
     group by f.data_base, f.conta, f.valor
)
select to_char(a.data_base, 'YYYY-MM-DD'),
       btrim(cc.classificacao),
       '',
       abs(a.saldo),
       case when a.saldo < 0 then 'C' else 'D' end
  from antes a
  join norva_fis.conta_contabil cc on cc.codigo_conta_contabil = a.conta
  left join norva_fis.conta_contabil pai on pai.codigo_conta_contabil = cc.sequencial_pai
 where cc.codigo_empresa = $1::int
   and cc.ativa = 1
   and cc.grupo_contas = 4
   and not )" + sql::synthetic("cc") +
                               R"(
   and )" + sql::kOrphanRule + R"(
 order by a.data_base, btrim(cc.classificacao) collate "C")";

void writeResultBalances(EcdRun& run)
{
    std::vector<db::Param> params = run.commonParams(CommonParam::Branches);
    params.emplace_back(run.bands);
    const auto closings = run.conn.exec(kQueryClosings, run.commonParams(CommonParam::FinalDate));
    if (closings.rows() == 0)
        return;
    // A few lines per closing: read whole, since two closings may share a date.
    std::map<std::string, std::vector<std::vector<std::string>>> byDate;
    const auto balances = run.conn.exec(kQueryI355, params);
    for (int r = 0; r < balances.rows(); ++r)
        byDate[balances.text(r, 0)].push_back(
            {balances.text(r, 1), balances.text(r, 2), balances.text(r, 3), balances.text(r, 4)});
    auto balance = run.rows("I355");
    for (int c = 0; c < closings.rows(); ++c) {
        run.out.record("I350", {closings.text(c, 1)});
        for (const auto& row : byDate[closings.text(c, 0)]) {
            const std::array<std::string_view, 4> fields = {row[0], row[1], row[2], row[3]};
            balance.writeTexts(fields);
        }
    }
}

// The auxiliary ledger's lines: per account, its items of the period in date order. An item's
// counterpart is read over its whole entry, whatever the other items' accounts or branches:
// the one account on the other side, 'DIVERSOS' for several, nothing for none (as
// norva_fis.pkg_lancamento_contabil_contra_partida tells it, without a call per item).
// The entries come in date order from their index, so the windows over an entry and over the
// date order only sort each day's items; the lines are then sorted once on a single key, the
// account's place in the chart and the item's in the journal. The texts of the counterpart
// and the history are put together as they are written (see LedgerTexts).
const std::string kQueryLedger = R"(
with partida as (
    select l.data, l.documento, l.id_historico, l.complemento as complemento_lancamento,
           i.codigo_conta_contabil, i.id_filial, i.tipo, i.valor, i.codigo_objeto_custo,
           i.complemento as complemento_item,
           min(i.codigo_conta_contabil) filter (where i.tipo = 'D') over lado as debito_menor,
           max(i.codigo_conta_contabil) filter (where i.tipo = 'D') over lado as debito_maior,
           min(i.codigo_conta_contabil) filter (where i.tipo = 'C') over lado as credito_menor,
           max(i.codigo_conta_contabil) filter (where i.tipo = 'C') over lado as credito_maior,
           row_number() over (order by l.data, l.sequencial_dia, i.id_item_lancamento)
               as posicao
      from norva_fis.lancamento_contabil l
      join norva_fis.item_lancamento_contabil i
        on i.id_lancamento_contabil = l.id_lancamento_contabil
     where l.codigo_empresa = $1::int
       and l.data between $2::date and $3::date
    -- The date adds nothing to the entry; it lets the day's order of the index serve.
    window lado as (partition by l.data, l.id_lancamento_contabil)
),
conta as (
    select c.codigo_conta_contabil, c.classificacao,
           rank() over (order by c.classificacao collate "C", c.codigo_conta_contabil) as ordem
      from norva_fis.conta_contabil c
     where c.ativa = 1
),
item as (
    select c.codigo_conta_contabil as conta, c.classificacao, p.data, p.codigo_objeto_custo,
           p.documento, h.descricao, p.complemento_lancamento, p.complemento_item, p.tipo,
           p.valor, c.ordem * 4294967296 + p.posicao as lugar,
           case p.tipo when 'D' then p.credito_menor else p.debito_menor end as contra_menor,
           case p.tipo when 'D' then p.credito_maior else p.debito_maior end as contra_maior
      from partida p
      join conta c on c.codigo_conta_contabil = p.codigo_conta_contabil
      left join norva_fis.historico h on h.id_historico = p.id_historico
     where )" + sql::inBranches("p", kBranches) +
                                 R"(
)
select t.conta,
       t.classificacao,
       to_char(t.data, 'DD/MM/YYYY'),
       t.codigo_objeto_custo,
       t.contra_menor <> t.contra_maior,
       k.classificacao,
       k.descricao,
       t.documento,
       t.descricao,
       t.complemento_lancamento,
       t.complemento_item,
       case when t.tipo = 'D' then t.valor end,
       case when t.tipo = 'C' then t.valor end
  from item t
  left join norva_fis.conta_contabil k on k.codigo_conta_contabil = t.contra_menor
 order by t.lugar)";

// Each account's balance at the end of the period over the selected branches, from the
// company's banded movements. $1 bands (date[]), $2 the day after the period.
const std::string kQueryLedgerBalances = R"(
select m.conta, sum(m.filial + m.matriz)
  from pg_temp.ecd_movimento m
 where m.faixa < )" + bandOf("$1::date[]", "$2::date") +
                                         R"(
 group by m.conta)";

struct LedgerField
{
    const char* name;
    const char* description;
    const char* type;
    const char* size;
    const char* decimals;
    const char* column;
};

const LedgerField kLedgerFields[] = {
    {"CONTA", "Conta", "C", "20", "0", "16"},
    {"DATA", "Data", "C", "8", "0", "9"},
    {"OBJETO_CUSTO", "O. custo", "N", "6", "0", "8"},
    {"CONTRA_PARTIDA", "C.Partida", "C", "20", "0", "14"},
    {"DOCUMENTO", "Documento", "C", "20", "0", "10"},
    {"HISTORICO", "Histórico", "C", "100", "0", "50"},
    {"DEBITO", "Débito", "N", "14", "2", "13"},
    {"CREDITO", "Crédito", "N", "14", "2", "13"},
    {"SALDO", "Saldo", "N", "14", "2", "13"},
    {"TIPO", "Tipo", "C", "1", "0", "2"},
};

// The counterpart and history of the current ledger line, from the query's columns 4 to 10:
// the counterpart 'DIVERSOS' when the other side has several accounts, else its account's
// code and name, cut at 50 characters; the history's description, the document, the entry's
// and the item's complements, cut at 100.
struct LedgerTexts
{
    std::string counterpart;
    std::string history;

    void read(const db::Cursor& line)
    {
        counterpart.clear();
        if (line.view(4) == "t") {
            counterpart = "DIVERSOS";
        } else if (!line.isNull(5) && !line.isNull(6)) {
            counterpart.append(trimSpaces(line.view(5)))
                .append(" ")
                .append(trimSpaces(line.view(6)));
            counterpart.resize(firstCharacters(counterpart, 50).size());
        }
        history.assign(trimSpaces(line.view(8)))
            .append(" ")
            .append(trimSpaces(line.view(7)))
            .append(" ")
            .append(trimSpaces(line.view(9)))
            .append(" - ")
            .append(trimSpaces(line.view(10)));
        const std::string_view whole = firstCharacters(trimSpaces(history), 100);
        history = std::string(whole);
    }
};

void writeAuxiliaryLedger(EcdRun& run)
{
    run.out.record("I500", {"6"});
    for (const auto& f : kLedgerFields)
        run.out.record("I510", {f.name, f.description, f.type, f.size, f.decimals, f.column});

    // One line per account of the chart at most.
    std::unordered_map<std::string, sped::Cents> finalBalances;
    const auto balances =
        run.conn.exec(kQueryLedgerBalances, {run.bands, run.final.addDays(1).toIso()});
    for (int r = 0; r < balances.rows(); ++r)
        finalBalances[balances.text(r, 0)] = sped::centsOf(balances.text(r, 1));

    db::Cursor ledger(run.conn, kQueryLedger, run.commonParams(CommonParam::Branches));
    // The book's own fields, as its I510 records define them.
    std::vector<sped::FieldRule::Type> kinds;
    for (const auto& f : kLedgerFields)
        kinds.push_back(std::string_view(f.type) == "C"       ? sped::FieldRule::Type::Text
                        : std::string_view(f.decimals) == "0" ? sped::FieldRule::Type::Integer
                                                              : sped::FieldRule::Type::Decimal);
    sped::LayoutRowWriter line(run.out, "I550", kinds);
    sped::LayoutRowWriter totals(run.out, "I555", kinds);
    // The running balance and the totals of the account being written, exact in hundredths.
    std::string account;
    sped::Cents balance = 0, debits = 0, credits = 0;
    LedgerTexts texts;
    const auto side = [](sped::Cents value) { return value >= 0 ? "D" : "C"; };
    const auto closeAccount = [&] {
        const auto found = finalBalances.find(account);
        const sped::Cents final = found == finalBalances.end() ? 0 : found->second;
        const std::string debitText = sped::decimalText(debits);
        const std::string creditText = sped::decimalText(credits);
        const std::string finalText = sped::decimalText(final < 0 ? -final : final);
        const std::array<std::string_view, 10> fields = {
            "", "", "", "", "", "", debitText, creditText, finalText, side(final)};
        totals.writeTexts(fields);
    };
    while (ledger.next()) {
        if (ledger.view(0) != account) {
            if (!account.empty())
                closeAccount();
            account = ledger.view(0);
            balance = debits = credits = 0;
        }
        if (!ledger.isNull(11)) {
            const sped::Cents debit = sped::centsOf(ledger.view(11));
            balance += debit;
            debits += debit;
        } else {
            const sped::Cents credit = sped::centsOf(ledger.view(12));
            balance -= credit;
            credits += credit;
        }
        const std::string balanceText = sped::decimalText(balance < 0 ? -balance : balance);
        texts.read(ledger);
        const std::array<std::string_view, 10> fields = {
            ledger.view(1), ledger.view(2),  ledger.view(3),  texts.counterpart, ledger.view(7),
            texts.history,  ledger.view(11), ledger.view(12), balanceText,       side(balance)};
        line.writeTexts(fields);
        run.tick("I");
    }
    if (!account.empty())
        closeAccount();
}

} // namespace

void writeBalancesAndJournal(EcdRun& run)
{
    if (run.writes("I150"))
        writeMonthlyBalances(run);
    run.tick("I", true);
    if (run.writes("I200"))
        writeJournal(run);
    if (run.writes("I300"))
        writeDailyBalanceSheets(run);
    run.tick("I", true);
    if (run.writes("I350"))
        writeResultBalances(run);
    if (run.writes("I500"))
        writeAuxiliaryLedger(run);
    run.out.record("I990", {"QTD_LIN_I990"});
    run.lineI990 = run.out.physicalLines();
    run.tick("I", true);
}

} // namespace norva::ecd
