#include "TaxBooks.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/SqlText.h"

#include <string>
#include <utility>

namespace norva::domain {

namespace {

// The LALUR and LACS tables differ only in the book's name ({b} in the statements below); the
// name comes from this file only.
// ({B} where a parameter names it in capitals).
std::string forBook(TaxBook book, std::string sql)
{
    const bool lalur = book == TaxBook::Lalur;
    return db::replacedAll(db::replacedAll(std::move(sql), "{b}", lalur ? "lalur" : "lacs"), "{B}",
                           lalur ? "LALUR" : "LACS");
}

// A line's number: its catalogue code read as a number, the point as the decimal comma the
// suite's parser expects (92.99 and 266.01 bound ranges).
constexpr const char* kLineNumber =
    "norva_fis.safe_to_number(replace(t.codigo_lancamento, '.', ','))";

// The period's rows of a book with their line numbers and values (a missing value is 0);
// $1 closing, $2 start, $3 end.
std::string periodLines(const char* book)
{
    return std::string("select a.id_apuracao_") + book + " as id, " + kLineNumber +
           " as codigo, coalesce(a.valor, 0) as valor, t.tipo"
           "  from norva_fis.apuracao_" +
           book + " a join norva_fis.tipo_lancamento_" + book + " t on t.id_tipo_lancamento_" +
           book + " = a.id_tipo_lancamento_" + book +
           " where a.id_apuracao_contabil = $1::bigint"
           "   and a.data_inicial = $2::date and a.data_final = $3::date";
}

// Stores each (codigo, valor) of the CTE `valores` into the period's row of that line, rows
// the period lacks skipped, and returns what changed. `changed` tells which rows to write.
std::string storeValues(const char* book, const char* changed = "a.valor is distinct from v.valor")
{
    return std::string("update norva_fis.apuracao_") + book +
           " a set valor = v.valor"
           "  from linhas l join valores v on v.codigo = l.codigo"
           " where a.id_apuracao_" +
           book + " = l.id and " + changed + " returning l.codigo, a.valor";
}

// Profit lines taken from the ledger. The company's movement under each referential code it
// uses in the period, from the journal of its result accounts (group 4), closing entries left
// out. A code takes part only when an active account of the company whose classification
// starts like that of an active result account closed in the period (closing entries,
// origem 9) is mapped to it or below it: a period never closed takes nothing from the ledger
// and its lines become 0. Each account counts once, under the one mapping in force over the
// whole period (the one closed soonest, analytic referential accounts first), so an account
// mapped again does not count twice. $4 the company, $5 the codes.
constexpr const char* kLedgerBalances = R"SQL(
with fechadas as (
    select distinct left(c.classificacao, 1) as digito
      from norva_fis.lancamento_contabil l
      join norva_fis.item_lancamento_contabil i on i.id_lancamento_contabil = l.id_lancamento_contabil
      join norva_fis.conta_contabil c on c.codigo_conta_contabil = i.codigo_conta_contabil
     where l.codigo_empresa = $4::int and l.data between $2::date and $3::date and l.origem = 9
       and c.grupo_contas = 4 and c.ativa = 1),
mapeamento as (
    select distinct on (c.codigo_conta_contabil)
           c.codigo_conta_contabil, c.classificacao, c.grupo_contas, c.ativa, p.codigo
      from norva_fis.conta_contabil c
      join norva_fis.conta_contabil_referencial r on r.codigo_conta_contabil = c.codigo_conta_contabil
      join norva_fis.plano_contas_referencial p
        on p.id_plano_contas_referencial = r.id_plano_contas_referencial
     where c.codigo_empresa = $4::int
       and $2::date >= p.data_inicio_validade
       and $3::date <= coalesce(p.data_fim_validade, $3::date)
       and (r.ano_fim is null or r.ano_fim >= extract(year from $2::date))
     order by c.codigo_conta_contabil, r.ano_fim nulls last, (p.tipo = 'A') desc, p.codigo,
              p.id_plano_contas_referencial),
codigos as (
    select k.codigo
      from unnest($5::text[]) k (codigo)
     where exists (select 1
                     from mapeamento m
                    where m.ativa = 1
                      and (m.codigo = k.codigo or starts_with(m.codigo, k.codigo || '.'))
                      and left(m.classificacao, 1) in (select digito from fechadas))),
movimento as (
    select k.codigo, sum(case i.tipo when 'D' then i.valor else -i.valor end) as valor
      from codigos k
      join mapeamento m
        on (m.codigo = k.codigo or starts_with(m.codigo, k.codigo || '.')) and m.grupo_contas = 4
      join norva_fis.item_lancamento_contabil i on i.codigo_conta_contabil = m.codigo_conta_contabil
      join norva_fis.lancamento_contabil l on l.id_lancamento_contabil = i.id_lancamento_contabil
     where l.codigo_empresa = $4::int and l.data between $2::date and $3::date and l.origem <> 9
     group by k.codigo),
m as (
    select coalesce(sum(valor) filter (where codigo = '3.01'), 0) as m301,
           coalesce(sum(valor) filter (where codigo = '3.02.01.01.01.01'), 0) as m302,
           coalesce(sum(valor) filter (where codigo = '3.11'), 0) as m311,
           coalesce(sum(valor) filter (where codigo = '3.12.01.01.01.01'), 0) as m312
      from movimento),
linhas as ({lines}),
valores (codigo, valor) as (
    select v.codigo, v.valor from m cross join lateral (values {values}) v (codigo, valor))
{store})SQL";

// What each book takes from which referential code. Line 178 reads code 3.11 in both books:
// the LACS formula for it is the LALUR's counterpart, and without the code taking part the
// line would be overwritten with 0 by every recomputation whatever the ledger holds.
constexpr const char* kLalurLedgerCodes = "{3.01,3.02.01.01.01.01,3.11,3.12.01.01.01.01}";
constexpr const char* kLalurLedgerValues =
    "(2, -(m301 + m302)), (9, greatest(m302, 0)), (178, abs(m311 + m312)),"
    " (184, greatest(m312, 0))";
constexpr const char* kLacsLedgerCodes = "{3.01,3.11}";
constexpr const char* kLacsLedgerValues = "(2, -m301), (178, -m311)";

// Total lines of a LALUR or LACS period. Each total reads the stored lines and the totals it
// depends on as computed here, so one pass gives the values that settle: 170 sees the new 343
// and 171 the new 344. A total whose line the period lacks counts as 0 for the others, as a
// missing stored line would.
constexpr const char* kTotals = R"SQL(
with linhas as ({lines}),
l as (
    select coalesce(sum(valor) filter (where codigo = 2), 0) as l2,
           coalesce(sum(valor) filter (where codigo = 173), 0) as l173,
           coalesce(sum(valor) filter (where codigo = 174), 0) as l174,
           coalesce(sum(valor) filter (where codigo = 178), 0) as l178,
           coalesce(sum(valor) filter (where codigo = 347), 0) as l347,
           coalesce(sum(valor) filter (where codigo = 348), 0) as l348,
           coalesce(sum(valor) filter (where codigo between 6 and 92.99), 0) as c93,
           coalesce(sum(valor) filter (where codigo between 95 and 167.99), 0) as c168,
           coalesce(sum(valor) filter (where codigo between {from267} and {to267}), 0) as c267,
           coalesce(sum(valor) filter (where codigo between 269 and 341.99), 0) as c342,
           coalesce(bool_or(codigo = 93), false) as h93,
           coalesce(bool_or(codigo = 168), false) as h168,
           coalesce(bool_or(codigo = 169), false) as h169,
           coalesce(bool_or(codigo = 170), false) as h170,
           coalesce(bool_or(codigo = 171), false) as h171,
           coalesce(bool_or(codigo = 267), false) as h267,
           coalesce(bool_or(codigo = 342), false) as h342,
           coalesce(bool_or(codigo = 343), false) as h343,
           coalesce(bool_or(codigo = 344), false) as h344,
           coalesce(bool_or(codigo = 345), false) as h345
      from linhas),
t1 as (
    select l.*, case when h93 then c93 else 0 end as e93, case when h168 then c168 else 0 end as e168,
           case when h267 then c267 else 0 end as e267, case when h342 then c342 else 0 end as e342
      from l),
t2 as (select t1.*, l2 + e93 - e168 as c169, l178 + e267 - e342 as c343 from t1),
t3 as (
    select t2.*, case when h169 then c169 else 0 end as e169,
           case when h343 then c343 else 0 end as e343
      from t2),
t4 as (
    select t3.*,
           case when e169 > 0 and e343 < 0
                then case when e169 + e343 > 0 then -e343 else e169 end else 0 end as c170,
           case when e169 < 0 and e343 > 0
                then case when e169 + e343 > 0 then -e169 else e343 end else 0 end as c344
      from t3),
t5 as (
    select t4.*, case when h170 then c170 else 0 end as e170,
           case when h344 then c344 else 0 end as e344
      from t4),
t6 as (select t5.*, e169 - e170 + e344 as c171, e343 - e344 + e170 as c345 from t5),
t7 as (
    select t6.*, case when h171 then c171 else 0 end as e171,
           case when h345 then c345 else 0 end as e345
      from t6),
t8 as (select t7.*, e171 - l173 {sign175} l174 as c175, e345 - l347 - l348 as c349 from t7),
valores (codigo, valor) as (
    select v.codigo, v.valor
      from t8 cross join lateral (values (93, c93), (168, c168), (169, c169), (170, c170),
                                         (171, c171), (175, c175), (267, c267), (342, c342),
                                         (343, c343), (344, c344), (345, c345),
                                         (349, c349)) v (codigo, valor))
{store})SQL";

// L210 totals; 69 and 99 add the totals as computed here, not as stored.
constexpr const char* kL210Totals = R"SQL(
with linhas as ({lines}),
s as (
    select coalesce(sum(valor) filter (where codigo between 2 and 29), 0)
             - coalesce(sum(valor) filter (where codigo = 30), 0) as c31,
           coalesce(sum(valor) filter (where codigo between 33 and 35), 0)
             - coalesce(sum(valor) filter (where codigo = 36), 0) as c37,
           coalesce(sum(valor) filter (where codigo between 39 and 64), 0)
             - coalesce(sum(valor) filter (where codigo = 65), 0) as c66,
           coalesce(sum(valor) filter (where codigo between 67 and 68), 0) as s67,
           coalesce(sum(valor) filter (where codigo between 71 and 93), 0)
             - coalesce(sum(valor) filter (where codigo between 94 and 96), 0)
             + coalesce(sum(valor) filter (where codigo = 97), 0) as c98
      from linhas),
valores (codigo, valor) as (
    select v.codigo, v.valor
      from s cross join lateral (values (31, c31), (37, c37), (66, c66),
                                        (69, c31 + c37 + c66 + s67), (98, c98),
                                        (99, c31 + c37 + c66 + s67 + c98)) v (codigo, valor))
{store})SQL";

std::string substitute(std::string sql, const std::string& key, const std::string& text)
{
    return db::replacedAll(std::move(sql), "{" + key + "}", text);
}

const char* bookName(TaxBook book)
{
    return book == TaxBook::Lalur ? "lalur" : "lacs";
}

// The statement that recomputes the total lines of a book's period from its stored lines; $1
// closing, $2 start, $3 end.
std::string totalsStatement(TaxBook book)
{
    const char* name = bookName(book);
    const bool lalur = book == TaxBook::Lalur;
    std::string totals = substitute(kTotals, "lines", periodLines(name));
    totals = substitute(totals, "from267", lalur ? "182" : "181.01");
    totals = substitute(totals, "to267", lalur ? "266.01" : "266.99");
    totals = substitute(totals, "sign175", lalur ? "+" : "-");
    return substitute(totals, "store", storeValues(name));
}

std::vector<BookLineValue> lineValues(const db::Result& rows)
{
    std::vector<BookLineValue> values;
    values.reserve(static_cast<std::size_t>(rows.rows()));
    for (int r = 0; r < rows.rows(); ++r)
        values.push_back(
            {db::Decimal::parse(rows.text(r, 0)), db::Decimal::parse(rows.text(r, 1))});
    return values;
}

// The items of the company's active account in the period that are not closing entries, of
// the head office or of a branch of the company's active ones (its own branches, or its row as
// an affiliate). $1 company, $2 account, $3 start, $4 end.
constexpr const char* kAccountItems =
    "  from norva_fis.item_lancamento_contabil i"
    "  join norva_fis.lancamento_contabil l on l.id_lancamento_contabil = i.id_lancamento_contabil"
    "  join norva_fis.conta_contabil c on c.codigo_conta_contabil = i.codigo_conta_contabil"
    " where c.codigo_conta_contabil = $2::int and c.codigo_empresa = $1::int and c.ativa = 1"
    "   and l.data between $3::date and $4::date and l.origem <> 9"
    "   and (i.id_filial is null"
    "        or i.id_filial in (select f.id_filial from norva_fis.filial f"
    "                            where f.ativo = 1"
    "                              and ((f.codigo_empresa = $1::int and f.coligada = 0)"
    "                                   or (f.codigo_empresa_filial = $1::int"
    "                                       and f.coligada = 1))))";

} // namespace

TaxBooks::TaxBooks(db::Connection& connection) : m_connection(connection) {}

std::optional<BookPeriod> TaxBooks::periodBounds(long long closing, int quarter) const
{
    const db::Result row = m_connection.exec(
        "select to_char(a.data_inicial, 'YYYY-MM-DD'), to_char(a.data_final, 'YYYY-MM-DD'),"
        "       coalesce(a.ecf_forma_apuracao, 'A') = 'A'"
        "  from norva_fis.apuracao_contabil a"
        " where a.id_apuracao_contabil = $1::bigint",
        {std::to_string(closing)});
    if (row.rows() == 0)
        return std::nullopt;
    const bool yearly = row.text(0, 2) == "t";
    if (!yearly && quarter >= 0 && quarter <= 3) {
        if (row.isNull(0, 0))
            return std::nullopt;
        const int year = db::Date::parse(row.text(0, 0)).year();
        const int firstMonth = 3 * quarter + 1;
        return BookPeriod{
            db::Date(year, firstMonth, 1),
            db::Date(year, firstMonth + 2, db::Date::daysInMonth(year, firstMonth + 2))};
    }
    if (row.isNull(0, 0) || row.isNull(0, 1))
        return std::nullopt;
    return BookPeriod{db::Date::parse(row.text(0, 0)), db::Date::parse(row.text(0, 1))};
}

std::vector<BookLineValue> TaxBooks::recomputeTotals(TaxBook book, int company,
                                                     const BookPeriod& period, long long closing)
{
    const char* name = bookName(book);
    const bool lalur = book == TaxBook::Lalur;
    const std::vector<db::Param> params{std::to_string(closing), period.start.toIso(),
                                        period.end.toIso()};

    std::string ledger = substitute(kLedgerBalances, "lines", periodLines(name));
    ledger = substitute(ledger, "values", lalur ? kLalurLedgerValues : kLacsLedgerValues);
    ledger = substitute(ledger, "store", storeValues(name));

    // The totals read the profit lines just stored; both steps stand or fall together.
    db::Transaction transaction(m_connection);
    std::vector<db::Param> ledgerParams = params;
    ledgerParams.push_back(std::to_string(company));
    ledgerParams.push_back(lalur ? kLalurLedgerCodes : kLacsLedgerCodes);
    std::vector<BookLineValue> changed = lineValues(m_connection.exec(ledger, ledgerParams));
    for (auto& line : lineValues(m_connection.exec(totalsStatement(book), params)))
        changed.push_back(std::move(line));
    transaction.commit();
    return changed;
}

std::vector<BookLineValue> TaxBooks::recomputeTotalLines(TaxBook book, const BookPeriod& period,
                                                         long long closing)
{
    return lineValues(
        m_connection.exec(totalsStatement(book),
                          {std::to_string(closing), period.start.toIso(), period.end.toIso()}));
}

std::vector<BookLineValue> TaxBooks::recomputeL210Totals(long long closing,
                                                         const BookPeriod& period)
{
    std::string sql = substitute(kL210Totals, "lines", periodLines("l210"));
    sql = substitute(sql, "store", storeValues("l210", "l.tipo = 'CNA' and l.valor <> v.valor"));
    return lineValues(m_connection.exec(
        sql, {std::to_string(closing), period.start.toIso(), period.end.toIso()}));
}

std::optional<db::Decimal> TaxBooks::lineValueFromLinks(TaxBook book, long long line)
{
    // An account of the result group keeps its side; any other account counts reversed. The
    // whole sum turns over on a line that is neither an addition nor a profit (a LACS line
    // without a role reads as an exclusion).
    const db::Result row = m_connection.exec(
        forBook(
            book,
            "update norva_fis.apuracao_{b} a"
            "   set valor = (coalesce((select sum(c.valor * case when c.tipo = 'C' then -1 else 1 "
            "end"
            "                                  * case when k.grupo_contas = 4 then 1 else -1 end)"
            "                            from norva_fis.apuracao_{b}_contas c"
            "                            join norva_fis.conta_contabil k"
            "                              on k.codigo_conta_contabil = c.codigo_conta_contabil"
            "                           where c.id_apuracao_{b} = a.id_apuracao_{b}), 0)"
            "              + coalesce((select sum(e.valor * case when e.tipo = 'C' then -1 else 1 "
            "end)"
            "                            from norva_fis.apuracao_{b}_lanc_parteb e"
            "                           where e.id_apuracao_{b} = a.id_apuracao_{b}), 0))"
            "              * case when coalesce(t.tipo_lancamento, 'E') in ('A', 'L') then 1 else "
            "-1 end"
            "  from norva_fis.tipo_lancamento_{b} t"
            " where a.id_apuracao_{b} = $1::bigint"
            "   and t.id_tipo_lancamento_{b} = a.id_tipo_lancamento_{b}"
            "   and (exists (select 1 from norva_fis.apuracao_{b}_contas c"
            "                 where c.id_apuracao_{b} = a.id_apuracao_{b})"
            "        or exists (select 1 from norva_fis.apuracao_{b}_lanc_parteb e"
            "                    where e.id_apuracao_{b} = a.id_apuracao_{b}))"
            " returning a.valor"),
        {std::to_string(line)});
    if (row.rows() == 0)
        return std::nullopt;
    return db::Decimal::parse(row.text(0, 0));
}

AccountMovement TaxBooks::accountMovement(int company, int account, const BookPeriod& period) const
{
    const db::Result row = m_connection.exec(
        std::string(
            "select coalesce(sum(case i.tipo when 'D' then i.valor else -i.valor end), 0)") +
            kAccountItems,
        {std::to_string(company), std::to_string(account), period.start.toIso(),
         period.end.toIso()});
    const db::Decimal sum = db::Decimal::parse(row.text(0, 0));
    return AccountMovement{sum.abs(), sum.sign() < 0 ? 'C' : 'D'};
}

AccountMovement TaxBooks::accountLinkMovement(TaxBook book, int company, int account,
                                              const BookPeriod& period, long long accountLink) const
{
    const db::Result row = m_connection.exec(
        forBook(book,
                "select coalesce(sum(case i.tipo when 'D' then i.valor else -i.valor end), 0)" +
                    std::string(kAccountItems) +
                    "   and l.id_lancamento_contabil in (select x.numero_lancamento"
                    "         from norva_fis.apuracao_{b}_lancamentos x"
                    "        where x.id_apuracao_{b}_contas = $5::bigint)"),
        {std::to_string(company), std::to_string(account), period.start.toIso(), period.end.toIso(),
         std::to_string(accountLink)});
    const db::Decimal sum = db::Decimal::parse(row.text(0, 0));
    return AccountMovement{sum.abs(), sum.sign() < 0 ? 'C' : 'D'};
}

long long TaxBooks::insertAccountEntries(TaxBook book, int company, int account,
                                         const BookPeriod& period, long long accountLink)
{
    // An entry is listed once under an account however many of its items moved it.
    return m_connection
        .exec(forBook(book, "insert into norva_fis.apuracao_{b}_lancamentos"
                            "       (id_apuracao_{b}_lancamentos, id_apuracao_{b}_contas,"
                            "        numero_lancamento)"
                            "select nextval('norva_fis.sq_apuracao_{b}_lancamentos'), $5::bigint,"
                            "       e.id_lancamento_contabil"
                            "  from (select distinct l.id_lancamento_contabil" +
                                std::string(kAccountItems) +
                                "   and not exists (select 1"
                                "         from norva_fis.apuracao_{b}_lancamentos x"
                                "        where x.id_apuracao_{b}_contas = $5::bigint"
                                "          and x.numero_lancamento = l.id_lancamento_contabil)"
                                "         order by l.id_lancamento_contabil) e"),
              {std::to_string(company), std::to_string(account), period.start.toIso(),
               period.end.toIso(), std::to_string(accountLink)})
        .affectedRows();
}

void TaxBooks::configureLineQuery(TaxBook book, db::Dataset& query)
{
    query.setSql(forBook(
        book, "select a.id_apuracao_{b}, a.id_apuracao_contabil, a.data_inicial, a.data_final,"
              "       a.id_tipo_lancamento_{b}, a.valor, a.historico, t.codigo_lancamento,"
              "       substr(t.descricao_lancamento, 1, 200) as descricao_lancamento"
              "  from norva_fis.apuracao_{b} a"
              "  join norva_fis.tipo_lancamento_{b} t"
              "    on t.id_tipo_lancamento_{b} = a.id_tipo_lancamento_{b}"
              " where a.id_apuracao_contabil = :ID_APURACAO_CONTABIL"
              "   and a.id_apuracao_{b} = :ID_APURACAO_{B}"));
    query.setUpdateSql(db::UpdateSql(
        {},
        forBook(book, "update norva_fis.apuracao_{b} set valor = :VALOR, historico = :HISTORICO"
                      " where id_apuracao_{b} = :OLD_ID_APURACAO_{B}"),
        {}));
}

} // namespace norva::domain
