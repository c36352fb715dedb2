#include "EcfBlocks.h"
#include "PeriodBalances.h"
#include "ecf/EcfErrors.h"
#include "platform/db/Cursor.h"
#include "platform/db/SqlText.h"
#include "sped/DateText.h"

#include <array>
#include <string>
#include <vector>

namespace norva::ecf {

namespace {

// The Part B accounts of both taxes (M010), the income tax's first. The creation date of an
// account without one is the closing's last day; an account without a tax is of the income
// tax. $1 closing.
const char* const kQueryM010 = R"(
select btrim(pb.codigo_conta),
       btrim(pb.descricao),
       to_char(coalesce(pb.data_criacao, ac.data_final), 'DDMMYYYY'),
       left(btrim(rfb.codigo_tabela_rfb), 6),
       to_char(pb.data_limite, 'DDMMYYYY'),
       coalesce(pb.tipo_tributo, 'I'),
       coalesce(pb.saldo_inicial, 0),
       pb.tipo,
       pb.cnpj
  from norva_fis.apuracao_lalur_contas_parteb pb
  join norva_fis.apuracao_contabil ac on ac.id_apuracao_contabil = pb.id_apuracao_contabil
  left join norva_fis.apuracao_lalur_tabela_rfb rfb
    on rfb.id_apuracao_lalur_tabela_rfb = pb.id_apuracao_lalur_tabela_rfb
 where pb.id_apuracao_contabil = $1::bigint
 order by coalesce(pb.tipo_tributo, 'I') desc, btrim(pb.codigo_conta) collate "C",
          pb.id_lalur_contas_parteb)";

// What keeps the closing's Part B from being declared: an account without its standard code
// (kind 1), and a Part B entry of a LALUR line (2) or of a LACS line (3) on an account that is
// not one of the closing's accounts of that tax. The first found, by kind and code. $1 closing.
const char* const kQueryPartBFaults = R"(
select f.kind, f.codigo
  from (select 1 as kind, btrim(pb.codigo_conta) as codigo
          from norva_fis.apuracao_lalur_contas_parteb pb
         where pb.id_apuracao_contabil = $1::bigint
           and pb.id_apuracao_lalur_tabela_rfb is null
        union all
        select 2, btrim(cp.codigo_conta)
          from norva_fis.apuracao_lalur a
          join norva_fis.apuracao_lalur_lanc_parteb e on e.id_apuracao_lalur = a.id_apuracao_lalur
          join norva_fis.apuracao_lalur_contas_parteb cp
            on cp.id_lalur_contas_parteb = e.id_apuracao_lalur_c_parteb
         where a.id_apuracao_contabil = $1::bigint
           and (cp.id_apuracao_contabil <> a.id_apuracao_contabil
                or coalesce(cp.tipo_tributo, 'I') <> 'I')
        union all
        select 3, btrim(cp.codigo_conta)
          from norva_fis.apuracao_lacs a
          join norva_fis.apuracao_lacs_lanc_parteb e on e.id_apuracao_lacs = a.id_apuracao_lacs
          join norva_fis.apuracao_lalur_contas_parteb cp
            on cp.id_lalur_contas_parteb = e.id_apuracao_lacs_contas_parteb
         where a.id_apuracao_contabil = $1::bigint
           and (cp.id_apuracao_contabil <> a.id_apuracao_contabil
                or coalesce(cp.tipo_tributo, 'I') <> 'C')) f
 order by f.kind, f.codigo collate "C"
 limit 1)";

// One book's lines of every period of the file with their supports, in file order: per period
// (its number in $4/$5) and line, the line (kind 0), its Part B entries (1), and each ledger
// account (2) followed by the journal entries that moved it (3), each entry once. A stored
// line belongs to the first period whose dates are its own within the closing's ($2 to $3).
// Title lines are shown by the official program from its own table and have no place in the
// file. Lines are in the order of their codes as numbers. $1 closing, $4 and $5 the periods'
// first and last days (date[]).
// %1 the book (lalur, lacs), %2 the column of a Part B entry's account, %3 the kind of a line
// without one.
const char* const kBookTemplate = R"(
with periodo as (
    select p.inicio, p.fim, p.n::int as n
      from unnest($4::date[], $5::date[]) with ordinality as p (inicio, fim, n)
),
linha as (
    select x.*
      from (select a.id_apuracao_%1 as id,
                   (select min(p.n) from periodo p
                     where p.inicio = greatest(a.data_inicial, $2::date)
                       and p.fim = least(a.data_final, $3::date)) as periodo,
                   btrim(t.codigo_lancamento) as codigo,
                   btrim(t.descricao_lancamento) as descricao,
                   coalesce(t.tipo_lancamento, %3) as tipo_lancamento,
                   a.valor, a.historico
              from norva_fis.apuracao_%1 a
              join norva_fis.tipo_lancamento_%1 t
                on t.id_tipo_lancamento_%1 = a.id_tipo_lancamento_%1
             where a.id_apuracao_contabil = $1::bigint
               and t.tipo <> 'R'
               and coalesce(t.tipo_lancamento, %3) is distinct from 'R') x
     where x.periodo is not null
),
parte_b as (
    select e.id_apuracao_%1_lanc_parteb as id, e.id_apuracao_%1 as linha,
           btrim(cp.codigo_conta) as codigo, coalesce(e.valor, 0) as valor, e.tipo
      from norva_fis.apuracao_%1_lanc_parteb e
      join linha l on l.id = e.id_apuracao_%1
      join norva_fis.apuracao_lalur_contas_parteb cp on cp.id_lalur_contas_parteb = e.%2
),
conta as (
    select c.id_apuracao_%1_contas as id, c.id_apuracao_%1 as linha,
           btrim(cc.classificacao) as classificacao, c.valor, c.tipo
      from norva_fis.apuracao_%1_contas c
      join linha l on l.id = c.id_apuracao_%1
      join norva_fis.conta_contabil cc on cc.codigo_conta_contabil = c.codigo_conta_contabil
),
registro as (
    select l.id as linha, 0 as kind, '' as chave, 0::bigint as sub, 0::bigint as numero,
           l.codigo as f1, l.descricao as f2, l.tipo_lancamento as f3,
           case when exists (select 1 from parte_b b where b.linha = l.id)
                then case when exists (select 1 from conta c where c.linha = l.id) then '3'
                          else '1' end
                else case when exists (select 1 from conta c where c.linha = l.id) then '2'
                          else '4' end
           end as f4,
           l.valor::text as f5, l.historico::text as f6
      from linha l
    union all
    select b.linha, 1, b.codigo, b.id, 0, b.codigo, b.valor::text, b.tipo, null, null, null
      from parte_b b
    union all
    select c.linha, 2, c.classificacao, c.id, 0, c.classificacao, '', c.valor::text, c.tipo,
           null, null
      from conta c
    union all
    select c.linha, 3, c.classificacao, c.id, e.numero_lancamento, e.numero_lancamento::text,
           null, null, null, null, null
      from conta c
      join (select distinct m.id_apuracao_%1_contas as conta, m.numero_lancamento
              from norva_fis.apuracao_%1_lancamentos m
             where m.numero_lancamento is not null) e on e.conta = c.id
)
select r.kind, l.periodo, r.f1, r.f2, r.f3, r.f4, r.f5, r.f6
  from registro r
  join linha l on l.id = r.linha
 order by l.periodo, norva_fis.safe_to_number(l.codigo) nulls last, l.codigo collate "C", l.id,
          case r.kind when 3 then 2 else r.kind end, r.chave collate "C", r.sub, r.kind,
          r.numero)";

std::string bookQuery(bool lalur)
{
    std::string sql = kBookTemplate;
    const std::array<std::pair<std::string, std::string>, 3> names = {{
        {"%1", lalur ? "lalur" : "lacs"},
        {"%2", lalur ? "id_apuracao_lalur_c_parteb" : "id_apuracao_lacs_contas_parteb"},
        // The LACS leaves the kind empty on its exclusion lines.
        {"%3", lalur ? "null" : "'E'"},
    }};
    for (const auto& [mark, name] : names)
        sql = db::replacedAll(std::move(sql), mark, name);
    return sql;
}

// One book's records, M300 to M312 or M350 to M362, by kind of row.
struct BookRecords
{
    explicit BookRecords(const EcfRun& run, bool lalur)
        : line(run.rows(lalur ? "M300" : "M350")), partB(run.rows(lalur ? "M305" : "M355")),
          account(run.rows(lalur ? "M310" : "M360")), entry(run.rows(lalur ? "M312" : "M362"))
    {
    }

    // Writes the row the cursor is on.
    void write(const db::Cursor& row)
    {
        switch (row.view(0).front()) {
        case '0':
            line.write(row, 2);
            break;
        case '1':
            partB.write(row, 2);
            break;
        case '2':
            account.write(row, 2);
            break;
        default:
            entry.write(row, 2);
            break;
        }
    }

    sped::LayoutRowWriter line, partB, account, entry;
};

// A book read once in file order, written period by period.
class BookStream
{
public:
    BookStream(EcfRun& run, bool lalur, const std::vector<db::Param>& params)
        : m_run(run), m_cursor(run.conn, bookQuery(lalur), params), m_records(run, lalur)
    {
        m_more = m_cursor.next();
    }

    // Writes the rows of period n (1 for the first).
    void writePeriod(int n)
    {
        const std::string period = std::to_string(n);
        for (; m_more && m_cursor.view(1) == period; m_more = m_cursor.next()) {
            m_records.write(m_cursor);
            m_run.tick("M");
        }
    }

private:
    EcfRun& m_run;
    db::Cursor m_cursor;
    BookRecords m_records;
    bool m_more = false;
};

bool isOneOf(const std::optional<std::string>& value, std::string_view a, std::string_view b)
{
    return value && (*value == a || *value == b);
}

} // namespace

void checkPartB(db::Connection& conn, long long closingId,
                const std::optional<std::string>& taxationForm)
{
    if (!realProfit(taxationForm))
        return;
    const auto fault = conn.exec(kQueryPartBFaults, {std::to_string(closingId)});
    if (fault.rows() == 0)
        return;
    const std::string kind = fault.text(0, 0);
    const EcfReason reason = kind == "1"   ? EcfReason::PartBStandardCodeMissing
                             : kind == "2" ? EcfReason::PartBAccountNotLalur
                                           : EcfReason::PartBAccountNotLacs;
    throw EcfError(reason, closingId, fault.text(0, 1));
}

// Block M, the electronic LALUR and LACS of a company on real profit: the Part B accounts
// (M010), and per computation period (M030) the adjustments of the profit for the income tax
// (M300 to M312) and for the social contribution (M350 to M362), when the period is taxed on
// real profit or its estimate. The periods are those of block L. The layout of 2019 has the
// LALUR alone, its lines under the year only, and no block at all for a company whose periods
// are taxed otherwise.
void writeBlockM(EcfRun& run)
{
    const bool lalurOnly = run.layout.blockM == EcfLayout::BlockM::Lalur;
    if (run.layout.blockM == EcfLayout::BlockM::None ||
        (lalurOnly && !isOneOf(run.periodTaxation, "R", "E")))
        return;
    run.tick("M", true);
    std::vector<ComputationPeriod> periods;
    if (realProfit(run.taxationForm)) {
        for (auto& p : computationPeriods(run)) {
            // A quarter is written only when the year is taxed on real profit by quarters.
            if (!p.code.starts_with("T") || (run.periodTaxation && *run.periodTaxation == "R"))
                periods.push_back(std::move(p));
        }
    }
    db::Result accounts;
    if (realProfit(run.taxationForm))
        accounts = run.conn.exec(kQueryM010, {std::to_string(run.closingId)});
    // Data, as the layout reads the opening line, is any record after it.
    run.openBlock('M', accounts.rows() > 0 || !periods.empty());
    if (accounts.rows() > 0)
        run.rows("M010").writeAll(accounts);

    std::optional<BookStream> lalur, lacs;
    if (!periods.empty() && isOneOf(run.periodTaxation, "R", "E")) {
        std::vector<std::string> starts, ends;
        for (const auto& p : periods) {
            starts.push_back(p.start.toIso());
            ends.push_back(p.end.toIso());
        }
        const std::vector<db::Param> params = {std::to_string(run.closingId), run.initialIso,
                                               run.finalIso, db::sqlArray(starts),
                                               db::sqlArray(ends)};
        lalur.emplace(run, true, params);
        if (!lalurOnly)
            lacs.emplace(run, false, params);
    }
    auto period = run.rows("M030");
    for (std::size_t k = 0; k < periods.size(); ++k) {
        const auto& p = periods[k];
        const std::array<sped::FieldValue, 3> fields = {
            sped::FieldValue::date(p.start.year(), p.start.month(), p.start.day()),
            sped::FieldValue::date(p.end.year(), p.end.month(), p.end.day()),
            sped::FieldValue::text(p.code)};
        period.write(fields);
        run.tick("M");
        if (lalur && (!lalurOnly || p.code == "A00"))
            lalur->writePeriod(static_cast<int>(k + 1));
        if (lacs)
            lacs->writePeriod(static_cast<int>(k + 1));
    }
    run.closeBlock('M');
}

} // namespace norva::ecf
