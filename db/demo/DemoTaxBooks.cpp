#include "DemoTaxBooks.h"

#include "domain/TaxBooks.h"
#include "platform/db/SqlText.h"

#include <string>
#include <utility>

namespace norva::demo {

namespace {

constexpr const char* kYearOfTheBooks = "date '2022-01-01'";

// The items the books take: the head office's and those of the company's active branches.
constexpr const char* kBookBranches =
    "(i.id_filial is null"
    " or i.id_filial in (select f.id_filial from norva_fis.filial f"
    "                     where f.ativo = 1"
    "                       and ((f.codigo_empresa = a.codigo_empresa and f.coligada = 0)"
    "                            or (f.codigo_empresa_filial = a.codigo_empresa"
    "                                and f.coligada = 1))))";

// Loss and negative base carried from earlier years, and a provision for doubtful debts whose
// additions wait in Part B for the year the debts are written off.
const char* kPartBAccounts = R"(
insert into norva_fis.apuracao_lalur_contas_parteb (id_lalur_contas_parteb, id_apuracao_contabil,
       codigo_conta, descricao, data_criacao, id_apuracao_lalur_tabela_rfb, saldo_inicial, tipo,
       tipo_tributo)
select nextval('norva_fis.sq_apuracao_lalur_contas'), a.id_apuracao_contabil, p.codigo,
       p.descricao, date '2019-12-31', r.id_apuracao_lalur_tabela_rfb, p.saldo, 'D', p.tributo
  from norva_fis.apuracao_contabil a
 cross join (values ('PB-PREJ', 'Prejuízo fiscal a compensar', '1', 250000.00, 'I'),
                    ('PB-PROV', 'Provisão para perdas com clientes', '7', 18000.00, 'I'),
                    ('CS-BCN', 'Base de cálculo negativa da CSLL a compensar', '3', 250000.00, 'C'),
                    ('CS-PROV', 'Provisão para perdas com clientes', '7', 18000.00, 'C'))
       p (codigo, descricao, rfb, saldo, tributo)
  join norva_fis.apuracao_lalur_tabela_rfb r
    on r.codigo_tabela_rfb = p.rfb and r.data_fim_vigencia is null
 where a.data_inicial = {year}
 order by a.id_apuracao_contabil, p.codigo
)";

// The period's movement of the ledger accounts behind each addition line, under the rule of the
// books (closing entries left out, the head office and the company's active branches).
const char* kAccountLinks = R"(
insert into norva_fis.apuracao_{b}_contas (id_apuracao_{b}_contas, id_apuracao_{b},
       codigo_conta_contabil, valor, tipo)
select nextval('norva_fis.sq_apuracao_{b}_contas'), m.id_apuracao_{b}, m.codigo_conta_contabil,
       abs(m.saldo), case when m.saldo < 0 then 'C' else 'D' end
  from (select b.id_apuracao_{b}, c.codigo_conta_contabil,
               sum(case i.tipo when 'D' then i.valor else -i.valor end) saldo
          from norva_fis.apuracao_contabil a
          join norva_fis.apuracao_{b} b on b.id_apuracao_contabil = a.id_apuracao_contabil
          join norva_fis.tipo_lancamento_{b} t
            on t.id_tipo_lancamento_{b} = b.id_tipo_lancamento_{b}
          join (values ('6', '4.02.02.01.005'), ('7', '4.02.01.02.012'),
                       ('50', '4.02.01.02.013'), ('50', '4.02.01.02.014')) s (linha, classificacao)
            on s.linha = t.codigo_lancamento
          join norva_fis.conta_contabil c
            on c.codigo_empresa = a.codigo_empresa and c.classificacao = s.classificacao
           and c.ativa = 1
          join norva_fis.item_lancamento_contabil i
            on i.codigo_conta_contabil = c.codigo_conta_contabil
          join norva_fis.lancamento_contabil l
            on l.id_lancamento_contabil = i.id_lancamento_contabil
           and l.data between b.data_inicial and b.data_final and l.origem <> 9
         where a.data_inicial = {year}
           and {branches}
         group by b.id_apuracao_{b}, c.codigo_conta_contabil
        having sum(case i.tipo when 'D' then i.valor else -i.valor end) <> 0) m
 order by m.id_apuracao_{b}, m.codigo_conta_contabil
)";

// Every entry that moved a linked account in the line's period, once per link.
const char* kLinkedEntries = R"(
insert into norva_fis.apuracao_{b}_lancamentos (id_apuracao_{b}_lancamentos,
       id_apuracao_{b}_contas, numero_lancamento)
select nextval('norva_fis.sq_apuracao_{b}_lancamentos'), e.id_apuracao_{b}_contas,
       e.id_lancamento_contabil
  from (select distinct k.id_apuracao_{b}_contas, l.id_lancamento_contabil
          from norva_fis.apuracao_{b}_contas k
          join norva_fis.apuracao_{b} b on b.id_apuracao_{b} = k.id_apuracao_{b}
          join norva_fis.apuracao_contabil a on a.id_apuracao_contabil = b.id_apuracao_contabil
          join norva_fis.item_lancamento_contabil i
            on i.codigo_conta_contabil = k.codigo_conta_contabil
          join norva_fis.lancamento_contabil l
            on l.id_lancamento_contabil = i.id_lancamento_contabil
           and l.data between b.data_inicial and b.data_final and l.origem <> 9
         where a.data_inicial = {year}
           and {branches}) e
 order by e.id_apuracao_{b}_contas, e.id_lancamento_contabil
)";

// A line backed by accounts is worth their movement.
const char* kLinkedLineValues = R"(
update norva_fis.apuracao_{b} b
   set valor = s.valor
  from (select k.id_apuracao_{b}, sum(case k.tipo when 'D' then k.valor else -k.valor end) valor
          from norva_fis.apuracao_{b}_contas k
         group by k.id_apuracao_{b}) s
 where s.id_apuracao_{b} = b.id_apuracao_{b}
   and b.id_apuracao_contabil in (select id_apuracao_contabil from norva_fis.apuracao_contabil
                                   where data_inicial = {year})
)";

// The provision added (line 6) goes into its Part B account; half of the opening provision is
// reversed and excluded (line 95) in the closing's last period, taken back from Part B.
const char* kProvisionInPartB = R"(
update norva_fis.apuracao_{b} b
   set valor = round(p.saldo_inicial / 2, 2)
  from norva_fis.tipo_lancamento_{b} t, norva_fis.apuracao_contabil a,
       norva_fis.apuracao_lalur_contas_parteb p
 where t.id_tipo_lancamento_{b} = b.id_tipo_lancamento_{b} and t.codigo_lancamento = '95'
   and a.id_apuracao_contabil = b.id_apuracao_contabil and a.data_inicial = {year}
   and b.data_final = a.data_final
   and p.id_apuracao_contabil = a.id_apuracao_contabil and p.codigo_conta = '{provision}';
insert into norva_fis.apuracao_{b}_lanc_parteb (id_apuracao_{b}_lanc_parteb, id_apuracao_{b},
       {partb_link}, valor, tipo)
select nextval('norva_fis.sq_apuracao_{b}_lanc_parteb'), b.id_apuracao_{b},
       p.id_lalur_contas_parteb, b.valor, case t.codigo_lancamento when '6' then 'D' else 'C' end
  from norva_fis.apuracao_{b} b
  join norva_fis.tipo_lancamento_{b} t on t.id_tipo_lancamento_{b} = b.id_tipo_lancamento_{b}
  join norva_fis.apuracao_contabil a on a.id_apuracao_contabil = b.id_apuracao_contabil
  join norva_fis.apuracao_lalur_contas_parteb p
    on p.id_apuracao_contabil = a.id_apuracao_contabil and p.codigo_conta = '{provision}'
 where a.data_inicial = {year} and t.codigo_lancamento in ('6', '95') and b.valor > 0
 order by b.id_apuracao_{b}
)";

// The loss of earlier years compensated up to 30 % of the profit after the period's own
// compensation, the carried balance shared out over the closing's periods.
const char* kLossCompensation = R"(
with periodo as (
    select b.id_apuracao_{b}, b.id_apuracao_contabil, b.data_inicial, b.data_final,
           count(*) over (partition by b.id_apuracao_contabil) periodos
      from norva_fis.apuracao_{b} b
      join norva_fis.tipo_lancamento_{b} t on t.id_tipo_lancamento_{b} = b.id_tipo_lancamento_{b}
      join norva_fis.apuracao_contabil a on a.id_apuracao_contabil = b.id_apuracao_contabil
     where a.data_inicial = {year} and t.codigo_lancamento = '173'),
compensado as (
    select p.id_apuracao_{b}, pb.id_lalur_contas_parteb,
           least(round(pb.saldo_inicial / p.periodos, 2),
                 round(greatest(lucro.valor, 0) * 0.3, 2)) valor
      from periodo p
      join norva_fis.apuracao_lalur_contas_parteb pb
        on pb.id_apuracao_contabil = p.id_apuracao_contabil and pb.codigo_conta = '{loss}'
      join norva_fis.apuracao_{b} lucro
        on lucro.id_apuracao_contabil = p.id_apuracao_contabil
       and lucro.data_inicial = p.data_inicial and lucro.data_final = p.data_final
      join norva_fis.tipo_lancamento_{b} t
        on t.id_tipo_lancamento_{b} = lucro.id_tipo_lancamento_{b} and t.codigo_lancamento = '171'),
valor as (
    update norva_fis.apuracao_{b} b set valor = c.valor
      from compensado c
     where c.id_apuracao_{b} = b.id_apuracao_{b})
insert into norva_fis.apuracao_{b}_lanc_parteb (id_apuracao_{b}_lanc_parteb, id_apuracao_{b},
       {partb_link}, valor, tipo)
select nextval('norva_fis.sq_apuracao_{b}_lanc_parteb'), c.id_apuracao_{b},
       c.id_lalur_contas_parteb, c.valor, 'C'
  from compensado c
 where c.valor > 0
 order by c.id_apuracao_{b}
)";

// The cost composition: materials, energy, maintenance and depreciation of the plant, and the
// cost of goods and services sold, each the period's movement of its account.
const char* kCostComposition = R"(
update norva_fis.apuracao_l210 r
   set valor = m.saldo
  from (select r.id_apuracao_l210, sum(case i.tipo when 'D' then i.valor else -i.valor end) saldo
          from norva_fis.apuracao_contabil a
          join norva_fis.apuracao_l210 r on r.id_apuracao_contabil = a.id_apuracao_contabil
          join norva_fis.tipo_lancamento_l210 t
            on t.id_tipo_lancamento_l210 = r.id_tipo_lancamento_l210
          join (values ('2', '4.01.02.01.001'), ('3', '4.01.02.01.002'), ('4', '4.01.02.01.003'),
                       ('5', '4.01.02.01.004'), ('33', '4.01.01.01.001'),
                       ('39', '4.01.01.01.003')) s (linha, classificacao)
            on s.linha = t.codigo_lancamento
          join norva_fis.conta_contabil c
            on c.codigo_empresa = a.codigo_empresa and c.classificacao = s.classificacao
          join norva_fis.item_lancamento_contabil i
            on i.codigo_conta_contabil = c.codigo_conta_contabil
          join norva_fis.lancamento_contabil l
            on l.id_lancamento_contabil = i.id_lancamento_contabil
           and l.data between r.data_inicial and r.data_final and l.origem <> 9
         where a.data_inicial = {year}
         group by r.id_apuracao_l210) m
 where m.id_apuracao_l210 = r.id_apuracao_l210
)";

// The statement with its marks ({key}) filled in.
std::string replaced(std::string sql, const std::string& key, const std::string& text)
{
    return db::replacedAll(std::move(sql), "{" + key + "}", text);
}

struct Book
{
    domain::TaxBook kind;
    const char* name;      // in the table names
    const char* partBLink; // the Part B account column of its Part B entries
    const char* provision; // its Part B accounts
    const char* loss;
};

const Book kBooks[] = {
    {domain::TaxBook::Lalur, "lalur", "id_apuracao_lalur_c_parteb", "PB-PROV", "PB-PREJ"},
    {domain::TaxBook::Lacs, "lacs", "id_apuracao_lacs_contas_parteb", "CS-PROV", "CS-BCN"},
};

std::string forBook(const Book& book, const char* sql)
{
    std::string text = replaced(sql, "b", book.name);
    text = replaced(text, "partb_link", book.partBLink);
    text = replaced(text, "provision", book.provision);
    text = replaced(text, "loss", book.loss);
    text = replaced(text, "branches", kBookBranches);
    return replaced(text, "year", kYearOfTheBooks);
}

struct Period
{
    long long closing;
    int company;
    domain::BookPeriod dates;
};

// The periods of the year's books, each once.
std::vector<Period> periodsOf(db::Connection& conn, const char* table)
{
    const db::Result rows = conn.exec(replaced(
        replaced("select distinct b.id_apuracao_contabil, a.codigo_empresa, b.data_inicial,"
                 "       b.data_final"
                 "  from norva_fis.{table} b"
                 "  join norva_fis.apuracao_contabil a using (id_apuracao_contabil)"
                 " where a.data_inicial = {year} order by 1, 3",
                 "table", table),
        "year", kYearOfTheBooks));
    std::vector<Period> periods;
    for (int i = 0; i < rows.rows(); ++i)
        periods.push_back({rows.integer(i, 0),
                           static_cast<int>(rows.integer(i, 1)),
                           {db::Date::parse(rows.text(i, 2)), db::Date::parse(rows.text(i, 3))}});
    return periods;
}

// Every period of the book: whole, or its total lines alone when its ledger lines are already
// taken (reading the ledger is the costly part of it).
void recompute(db::Connection& conn, const Book& book, bool totalsOnly)
{
    domain::TaxBooks books(conn);
    for (const Period& period :
         periodsOf(conn, book.kind == domain::TaxBook::Lalur ? "apuracao_lalur" : "apuracao_lacs"))
        if (totalsOnly)
            books.recomputeTotalLines(book.kind, period.dates, period.closing);
        else
            books.recomputeTotals(book.kind, period.company, period.dates, period.closing);
}

} // namespace

void seedTaxBooks(db::Connection& conn)
{
    conn.exec(replaced(kPartBAccounts, "year", kYearOfTheBooks));
    for (const Book& book : kBooks) {
        for (const char* sql :
             {kAccountLinks, kLinkedEntries, kLinkedLineValues, kProvisionInPartB})
            conn.exec(forBook(book, sql));
        // The loss is compensated from the profit the other lines make.
        recompute(conn, book, false);
        conn.exec(forBook(book, kLossCompensation));
        recompute(conn, book, true);
    }
    conn.exec(replaced(kCostComposition, "year", kYearOfTheBooks));
    domain::TaxBooks books(conn);
    for (const Period& period : periodsOf(conn, "apuracao_l210"))
        books.recomputeL210Totals(period.closing, period.dates);
}

} // namespace norva::demo
