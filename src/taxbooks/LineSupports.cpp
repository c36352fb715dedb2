/*
 * Supplies the SQL for the supporting records of a tax book line, from one set of templates that
 * serves two books. Texts with placeholders in braces go through forBook, which fills them for the
 * book given at construction, the only state here. The configure methods just set statements on
 * the caller's dataset, and the caller binds the parameters and opens it. The search methods
 * return text to run elsewhere, while usablePartBAccount and the key methods query the connection
 * at once.
 */
#include "LineSupports.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Statement.h"

#include <utility>

namespace norva::taxbooks {

namespace {

// The head office and the company's active branches (its own, or its row as an affiliate),
// the branches whose journal items count for a line's accounts.
constexpr const char* kCompanyBranches =
    "(i.id_filial is null"
    " or i.id_filial in (select f.id_filial from norva_fis.filial f"
    "                     where f.ativo = 1"
    "                       and ((f.codigo_empresa = :CODIGO_EMPRESA and f.coligada = 0)"
    "                            or (f.codigo_empresa_filial = :CODIGO_EMPRESA"
    "                                and f.coligada = 1))))";

// A description indented four blanks for each level below the first.
constexpr const char* kIndented =
    "repeat(' ', 4 * greatest(norva_fis.pkg_conta_contabil_nivel(c.classificacao)::int - 1, 0))"
    " || c.descricao";

// LALUR: a classification's movement counts for every account above it, the account itself
// included; an account is offered when anything below it moved.
constexpr const char* kLalurAccountSearch = R"SQL(
with itens as (
    select c.classificacao, sum(case i.tipo when 'C' then -i.valor else i.valor end) as valor
      from norva_fis.lancamento_contabil l
      join norva_fis.item_lancamento_contabil i on i.id_lancamento_contabil = l.id_lancamento_contabil
      join norva_fis.conta_contabil c on c.codigo_conta_contabil = i.codigo_conta_contabil
     where l.data between :DATA_INICIAL and :DATA_FINAL and l.origem <> 9
       and c.codigo_empresa = :CODIGO_EMPRESA and c.ativa = 1 and {branches}
     group by c.classificacao
    having sum(case i.tipo when 'C' then -i.valor else i.valor end) <> 0),
contas as (
    select c.codigo_conta_contabil, c.conta, c.classificacao, {indented} as descricao,
           sum(m.valor) as valor
      from norva_fis.conta_contabil c
      join itens m on m.classificacao = c.classificacao
                   or starts_with(m.classificacao, c.classificacao || '.')
     where c.codigo_empresa = :CODIGO_EMPRESA and c.ativa = 1 and c.classificacao >= '3'
     group by c.codigo_conta_contabil, c.conta, c.classificacao, c.descricao)
select codigo_conta_contabil as "ID", conta as "Conta", classificacao as "Classificação",
       substr(descricao, 1, 60) as "Descrição", abs(valor) as "Saldo",
       case when valor < 0 then 'C' when valor > 0 then 'D' else '' end as "D/C"
  from contas
 order by classificacao)SQL";

// LACS: the chart of the company that owns the closing's company; an affiliate's closing does
// not see the head office's items. A synthetic account is listed without an id: it cannot be
// taken.
constexpr const char* kLacsAccountSearch = R"SQL(
with empresa as (
    select coalesce((select f.codigo_empresa from norva_fis.filial f
                      where f.codigo_empresa_filial = :CODIGO_EMPRESA
                      order by f.id_filial limit 1), :CODIGO_EMPRESA) as dona,
           case when exists (select 1 from norva_fis.filial f
                              where f.codigo_empresa_filial = :CODIGO_EMPRESA and f.coligada = 1)
                then 0 else 1 end as visualiza_matriz),
movimento as (
    select i.codigo_conta_contabil, sum(case i.tipo when 'C' then -i.valor else i.valor end) as valor
      from empresa e
      join norva_fis.conta_contabil k on k.codigo_empresa = e.dona and k.ativa = 1
      join norva_fis.item_lancamento_contabil i on i.codigo_conta_contabil = k.codigo_conta_contabil
      join norva_fis.lancamento_contabil l on l.id_lancamento_contabil = i.id_lancamento_contabil
     where l.data between :DATA_INICIAL and :DATA_FINAL and l.origem <> 9
       and (i.id_filial is not null or e.visualiza_matriz = 1)
     group by i.codigo_conta_contabil),
contas as (
    select c.codigo_conta_contabil, c.classificacao, {indented} as descricao,
           sum(m.valor) as valor
      from empresa e
      join norva_fis.conta_contabil c on c.codigo_empresa = e.dona
      join norva_fis.conta_contabil d
        on d.codigo_empresa = c.codigo_empresa and d.ativa = 1
       and (d.classificacao = c.classificacao or starts_with(d.classificacao, c.classificacao || '.'))
      join movimento m on m.codigo_conta_contabil = d.codigo_conta_contabil
     where c.ativa = 1 and c.classificacao >= '3'
     group by c.codigo_conta_contabil, c.classificacao, c.descricao
    having sum(m.valor) <> 0)
select case when not exists (select 1 from norva_fis.conta_contabil f
                              where f.sequencial_pai = c.codigo_conta_contabil)
            then c.codigo_conta_contabil end as "Conta",
       c.classificacao || ' ' as "Classificação", substr(c.descricao, 1, 90) as "Descrição",
       abs(c.valor) as "Saldo",
       case when c.valor < 0 then 'C' when c.valor > 0 then 'D' else '' end as "Sigla"
  from contas c
 order by c.classificacao)SQL";

// The Part B accounts of the closing and tribute that no other entry of the line uses.
constexpr const char* kUsablePartBAccounts =
    "  from norva_fis.apuracao_lalur_contas_parteb c"
    " where c.id_apuracao_contabil = :ID_APURACAO_CONTABIL and c.tipo_tributo = :TIPO_TRIBUTO"
    "   and not exists (select 1 from norva_fis.apuracao_{b}_lanc_parteb e"
    "                    where e.id_apuracao_{b} = :ID_LINHA"
    "                      and e.{pb} = c.id_lalur_contas_parteb"
    "                      and e.id_apuracao_{b}_lanc_parteb <> :ID_LANC)";

// Changes ASCII letters only, whatever the locale, which is enough for the column names built
// here.
std::string upper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace

LineSupports::LineSupports(domain::TaxBook book) : m_book(book) {}

// Both books keep their Part B accounts in the same table, apuracao_lalur_contas_parteb, and this
// letter in tipo_tributo tells them apart. Queries with :TIPO_TRIBUTO need it bound, or they would
// look among the other book's accounts.
const char* LineSupports::tribute() const
{
    return m_book == domain::TaxBook::Lalur ? "I" : "C";
}

// Turns a template into the book's own text: "id_apuracao_{b}_contas" becomes
// id_apuracao_lacs_contas for the LACS. Lowercase placeholders stand in column and table names,
// uppercase ones in parameter names, which follow the datasets' field names. Matching is by exact
// spelling, and text without placeholders comes back unchanged.
std::string LineSupports::forBook(std::string sql) const
{
    const bool lalur = m_book == domain::TaxBook::Lalur;
    // This column needs a placeholder of its own, because the two names differ in more than the
    // book: "c_parteb" in one, "contas_parteb" in the other.
    sql = db::replacedAll(std::move(sql), "{pb}",
                          lalur ? "id_apuracao_lalur_c_parteb" : "id_apuracao_lacs_contas_parteb");
    sql = db::replacedAll(std::move(sql), "{PB}",
                          lalur ? "ID_APURACAO_LALUR_C_PARTEB" : "ID_APURACAO_LACS_CONTAS_PARTEB");
    sql = db::replacedAll(std::move(sql), "{b}", lalur ? "lalur" : "lacs");
    sql = db::replacedAll(std::move(sql), "{B}", lalur ? "LALUR" : "LACS");
    // The fragment refers to the journal item as i and adds the parameter :CODIGO_EMPRESA, so a
    // template that uses it must have that alias and its caller must bind the company.
    sql = db::replacedAll(std::move(sql), "{branches}", kCompanyBranches);
    // Here the account must have the alias c. A level 3 account gets 4 * (3 - 1) = 8 blanks;
    // levels 1 and 0 get none.
    return db::replacedAll(std::move(sql), "{indented}", kIndented);
}

std::string LineSupports::lineKey() const
{
    // Built from the same template as the SQL, so that the field name cannot drift from the column
    // it stands for.
    return upper(forBook("id_apuracao_{b}"));
}

std::string LineSupports::partBEntryKey() const
{
    return upper(forBook("id_apuracao_{b}_lanc_parteb"));
}

std::string LineSupports::partBAccountLink() const
{
    return upper(forBook("{pb}"));
}

std::string LineSupports::accountKey() const
{
    return upper(forBook("id_apuracao_{b}_contas"));
}

// The join drops an entry whose Part B account does not exist. The entry's id as second sort key
// keeps a fixed order among entries of the same account.
void LineSupports::configurePartBEntries(db::Dataset& query) const
{
    query.setSql(forBook(
        "select e.id_apuracao_{b}_lanc_parteb, e.id_apuracao_{b}, e.{pb}, e.valor, e.tipo,"
        "       c.codigo_conta, c.descricao"
        "  from norva_fis.apuracao_{b}_lanc_parteb e"
        "  join norva_fis.apuracao_lalur_contas_parteb c on c.id_lalur_contas_parteb = e.{pb}"
        " where e.id_apuracao_{b} = :ID_LINHA"
        " order by c.codigo_conta, e.id_apuracao_{b}_lanc_parteb"));
    // The account's code and description come from the join and are not written. The update may
    // change the key itself, so it finds the row by the OLD_ parameter, the key as it was before
    // the edit.
    query.setUpdateSql(db::UpdateSql(
        forBook("insert into norva_fis.apuracao_{b}_lanc_parteb"
                "       (id_apuracao_{b}_lanc_parteb, id_apuracao_{b}, {pb}, valor, tipo)"
                " values (:ID_APURACAO_{B}_LANC_PARTEB, :ID_APURACAO_{B}, :{PB}, :VALOR, :TIPO)"),
        forBook("update norva_fis.apuracao_{b}_lanc_parteb"
                "   set id_apuracao_{b}_lanc_parteb = :ID_APURACAO_{B}_LANC_PARTEB,"
                "       id_apuracao_{b} = :ID_APURACAO_{B}, {pb} = :{PB}, valor = :VALOR,"
                "       tipo = :TIPO"
                " where id_apuracao_{b}_lanc_parteb = :OLD_ID_APURACAO_{B}_LANC_PARTEB"),
        forBook("delete from norva_fis.apuracao_{b}_lanc_parteb"
                " where id_apuracao_{b}_lanc_parteb = :OLD_ID_APURACAO_{B}_LANC_PARTEB")));
}

// VALOR_TOTAL repeats the same sum on each row: amounts of 100 and 50 show 150 on both. The server
// works it out when the query runs, so a later edit shows in it only after the query is run again.
void LineSupports::configureAccounts(db::Dataset& query) const
{
    // The ledger account by its key alone: the LACS search offers the chart of the company
    // owning the closing's, which a filter on the closing's company would hide.
    query.setSql(forBook(
        "select alc.id_apuracao_{b}_contas, alc.id_apuracao_{b}, alc.codigo_conta_contabil,"
        "       alc.valor, alc.tipo, cc.classificacao, cc.descricao, cc.conta as conta_contabil,"
        "       sum(alc.valor) over () as valor_total"
        "  from norva_fis.apuracao_{b}_contas alc"
        "  join norva_fis.conta_contabil cc"
        "    on cc.codigo_conta_contabil = alc.codigo_conta_contabil"
        " where alc.id_apuracao_{b} = :ID_LINHA"
        " order by cc.classificacao, alc.id_apuracao_{b}_contas"));
    // The update leaves the line and the ledger account alone: moving a link to another account
    // takes a delete and an insert.
    query.setUpdateSql(db::UpdateSql(
        forBook("insert into norva_fis.apuracao_{b}_contas"
                "       (id_apuracao_{b}_contas, id_apuracao_{b}, codigo_conta_contabil, valor,"
                "        tipo)"
                " values (:ID_APURACAO_{B}_CONTAS, :ID_APURACAO_{B}, :CODIGO_CONTA_CONTABIL,"
                "         :VALOR, :TIPO)"),
        forBook("update norva_fis.apuracao_{b}_contas set valor = :VALOR, tipo = :TIPO"
                " where id_apuracao_{b}_contas = :OLD_ID_APURACAO_{B}_CONTAS"),
        forBook("delete from norva_fis.apuracao_{b}_contas"
                " where id_apuracao_{b}_contas = :OLD_ID_APURACAO_{B}_CONTAS")));
}

// :CODIGO_CONTA_CONTABIL must be the account of the link :ID_CONTA_LINHA, or the amounts would
// come from another account's items. Debits count as positive and credits as negative: a debit of
// 300 and a credit of 500 give VALOR_TIPO -200, shown as 200 'C'. With a second entry of +50 the
// total is 150 'C'. The lateral sum yields a row even without items, so an entry with nothing on
// the account is still listed, with 0, and can be deleted.
void LineSupports::configureJournalEntries(db::Dataset& query) const
{
    // An entry is recorded once under a link; its items on the account are summed into one
    // row, so that a row is one recorded entry and deleting it deletes exactly that one.
    query.setSql(forBook(
        "select x.id_apuracao_{b}_lancamentos, x.id_apuracao_{b}_contas, x.numero_lancamento,"
        "       lc.documento, lc.complemento, abs(i.valor_tipo) as valor,"
        "       case when i.valor_tipo < 0 then 'C' else 'D' end as tipo, i.valor_tipo,"
        "       abs(sum(i.valor_tipo) over ()) as valor_total,"
        "       case when sum(i.valor_tipo) over () > 0 then 'D' else 'C' end as tipo_total"
        "  from norva_fis.apuracao_{b}_lancamentos x"
        "  join norva_fis.lancamento_contabil lc on lc.id_lancamento_contabil = x.numero_lancamento"
        "  cross join lateral"
        "       (select coalesce(sum(case it.tipo when 'C' then -it.valor else it.valor end), 0)"
        "                  as valor_tipo"
        "          from norva_fis.item_lancamento_contabil it"
        "         where it.id_lancamento_contabil = lc.id_lancamento_contabil"
        "           and it.codigo_conta_contabil = :CODIGO_CONTA_CONTABIL) i"
        " where x.id_apuracao_{b}_contas = :ID_CONTA_LINHA"
        " order by x.numero_lancamento, x.id_apuracao_{b}_lancamentos"));
    // Only the delete has a statement; the insert and update texts are left empty, as this class
    // gives the list no way to write entries.
    query.setUpdateSql(db::UpdateSql(
        {}, {},
        forBook("delete from norva_fis.apuracao_{b}_lancamentos"
                " where id_apuracao_{b}_lancamentos = :OLD_ID_APURACAO_{B}_LANCAMENTOS")));
}

// The table serves both books, so the text has no placeholders and skips forBook. The caller must
// bind tribute() as :TIPO_TRIBUTO to stay within its own book.
void LineSupports::configurePartBAccount(db::Dataset& query) const
{
    query.setSql("select alcp.id_lalur_contas_parteb, alcp.saldo_inicial, alcp.descricao,"
                 "       alcp.tipo,"
                 "       case alcp.tipo when 'C' then -alcp.saldo_inicial"
                 "            else alcp.saldo_inicial end as saldo_ini"
                 "  from norva_fis.apuracao_lalur_contas_parteb alcp"
                 " where alcp.id_apuracao_contabil = :ID_APURACAO_CONTABIL"
                 "   and alcp.codigo_conta = :CODIGO_CONTA and alcp.tipo_tributo = :TIPO_TRIBUTO");
    query.setReadOnly(true);
}

// The sum covers entries of all the closing's lines in that exact period, not just the current
// line. DISPONIVEL is signed relative to the side of that movement. An opening of 1000 'C' with
// entries of 200 'C' gives x = -200 and -(-1000 - 200) = 1200, while entries of 300 'D' give -1000
// + 300 = -700. Both parts always yield one row, so the result has one row even for an unknown
// account. A null :ID_LANC would drop every entry from the sum, so a new entry needs a number no
// row has.
void LineSupports::configurePartBBalance(db::Dataset& query) const
{
    query.setSql(forBook(
        "with x as ("
        "    select coalesce(sum(case e.tipo when 'C' then -e.valor else e.valor end), 0.00) as x"
        "      from norva_fis.apuracao_{b}_lanc_parteb e"
        "      join norva_fis.apuracao_{b} a on a.id_apuracao_{b} = e.id_apuracao_{b}"
        "     where a.id_apuracao_contabil = :ID_APURACAO_CONTABIL"
        "       and a.data_inicial = :DATA_INICIAL and a.data_final = :DATA_FINAL"
        "       and e.{pb} = :ID_CONTA_PARTEB and e.id_apuracao_{b}_lanc_parteb <> :ID_LANC),"
        "s as ("
        "    select coalesce((select case c.tipo when 'C' then -c.saldo_inicial"
        "                                 else c.saldo_inicial end"
        "                       from norva_fis.apuracao_lalur_contas_parteb c"
        "                      where c.id_lalur_contas_parteb = :ID_CONTA_PARTEB), 0) as saldo_ini)"
        "select abs(x.x) as lancamento,"
        "       case when x.x < 0 then 'C' when x.x > 0 then 'D' end as tipo,"
        "       case when x.x < 0 then -(s.saldo_ini + x.x) else s.saldo_ini + x.x end"
        "           as disponivel"
        "  from x cross join s"));
    query.setReadOnly(true);
}

// Movement is rolled up by classification prefix including the dot, so 3.1 takes in 3.1.05 but not
// 3.10. The texts differ on accounts whose descendants cancel out. The LALUR drops zero sums
// before the roll-up, so a parent of +100 and -100 is still listed with 0 and no side. The LACS
// drops them after it, so that parent disappears.
std::string LineSupports::accountSearch() const
{
    // The LACS text first finds the owning company through the branch rows that name this one,
    // taking the lowest id_filial, and falls back to the company itself. It has its own rule for
    // head office items and does not use {branches}.
    return forBook(m_book == domain::TaxBook::Lalur ? kLalurAccountSearch : kLacsAccountSearch);
}

// Shares its conditions with usablePartBAccount, so the list and the check on a typed code agree.
// The shared text ends inside the where clause, which lets one method append an order and the
// other a further condition. :ID_LANC keeps the account of the entry being edited on offer; bound
// as null, it would make no account count as used.
std::string LineSupports::partBAccountSearch() const
{
    return forBook(std::string("select c.codigo_conta as \"Código\", c.descricao as \"Descrição\","
                               "       c.saldo_inicial as \"Saldo Inicial\"") +
                   kUsablePartBAccounts + " order by c.codigo_conta");
}

// The code must match exactly, and the entry's own current account is accepted. For an entry not
// yet saved, `entry` must be an id no other entry of the line has, or that entry's account would
// pass as free.
std::optional<PartBAccount> LineSupports::usablePartBAccount(db::Connection& connection,
                                                             long long closing,
                                                             const std::string& code,
                                                             long long line, long long entry) const
{
    db::Statement check(connection,
                        forBook(std::string("select c.id_lalur_contas_parteb, c.descricao") +
                                kUsablePartBAccounts + " and c.codigo_conta = :CODIGO_CONTA"));
    check.setParam("ID_APURACAO_CONTABIL", closing);
    check.setParam("TIPO_TRIBUTO", tribute());
    check.setParam("ID_LINHA", line);
    check.setParam("ID_LANC", entry);
    check.setParam("CODIGO_CONTA", code);
    const db::Result found = check.run();
    if (found.rows() == 0)
        return std::nullopt;
    // A null description becomes an empty string, so a result always carries text.
    return PartBAccount{found.integer(0, 0), found.isNull(0, 1) ? std::string() : found.text(0, 1)};
}

// `sequence` is a template that forBook completes: "sq_apuracao_{b}_contas" becomes
// sq_apuracao_lalur_contas for the LALUR. It is joined into the statement, not bound, so it must
// be a constant from this class. PostgreSQL never hands a sequence value back, even on rollback,
// so every call uses up a number and gaps in the keys are normal.
long long LineSupports::nextValue(db::Connection& connection, const char* sequence) const
{
    return connection.exec(forBook(std::string("select nextval('norva_fis.") + sequence + "')"))
        .integer(0, 0);
}

// The insert set by configurePartBEntries takes its key as a parameter, so the caller must fetch
// one here and put it in the new row before posting.
long long LineSupports::nextPartBEntryId(db::Connection& connection) const
{
    return nextValue(connection, "sq_apuracao_{b}_lanc_parteb");
}

// Plays the same part for configureAccounts. The two kinds of rows draw on separate sequences, so
// equal numbers in both do not mean related rows.
long long LineSupports::nextAccountId(db::Connection& connection) const
{
    return nextValue(connection, "sq_apuracao_{b}_contas");
}

} // namespace norva::taxbooks
