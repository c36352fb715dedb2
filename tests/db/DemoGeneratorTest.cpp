#include "demo/DemoGenerator.h"

#include "Migrator.h"
#include "TestDatabase.h"
#include "platform/db/ConnectionString.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using norva::db::Connection;
using norva::demo::DemoGenerator;
using norva::demo::DemoOptions;
using norva::test::scalar;
using norva::test::TestDatabase;

namespace {

// A digest of everything the demo wrote that a later run could change.
std::string fingerprint(Connection& c)
{
    return scalar(
        c, "select md5(string_agg(x, '|' order by x)) from ("
           " select concat_ws(',', l.id_lancamento_contabil, l.codigo_empresa, l.data, "
           "   l.origem, l.documento, i.id_item_lancamento, i.codigo_conta_contabil, "
           "   i.id_filial, i.tipo, i.valor, i.codigo_objeto_custo) x "
           "   from norva_fis.lancamento_contabil l "
           "   join norva_fis.item_lancamento_contabil i using (id_lancamento_contabil) "
           " union all select concat_ws(',', codigo_conta_contabil, classificacao, descricao)"
           "   from norva_fis.conta_contabil "
           " union all select concat_ws(',', id_apuracao_contabil, codigo_empresa, "
           "   data_inicial, usuario_fechamento) from norva_fis.apuracao_contabil) t");
}

class DemoGeneratorTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        DemoGenerator generator(TestDatabase::instance().conn(), DemoOptions{});
        ASSERT_TRUE(generator.generate());
        s_items = generator.counts().items;
    }
    Connection& db() { return TestDatabase::instance().conn(); }
    static inline long long s_items = 0;
};

} // namespace

TEST_F(DemoGeneratorTest, dailyBalancesEqualTheSumsOfTheItems)
{
    EXPECT_EQ(scalar(db(), R"(
        select count(*)
          from (select i.codigo_conta_contabil, l.data, coalesce(i.id_filial, 0) as filial,
                       sum(case when i.tipo = 'D' then i.valor else 0 end) as debito,
                       sum(case when i.tipo = 'C' then i.valor else 0 end) as credito
                  from norva_fis.item_lancamento_contabil i
                  join norva_fis.lancamento_contabil l using (id_lancamento_contabil)
                 group by 1, 2, 3) x
          full join norva_fis.saldo_conta s
            on s.codigo_conta_contabil = x.codigo_conta_contabil and s.data = x.data
           and coalesce(s.id_filial, 0) = x.filial
         where x.debito is distinct from s.total_debito
            or x.credito is distinct from s.total_credito)"),
              "0");
    EXPECT_GT(s_items, 20000);
}

TEST_F(DemoGeneratorTest, everyEntryBalancesAndClosingEntriesZeroTheResultOfEachYear)
{
    EXPECT_EQ(scalar(db(), "select count(*) from (select id_lancamento_contabil "
                           "from norva_fis.item_lancamento_contabil group by 1 "
                           "having sum(case when tipo = 'D' then valor else -valor end) <> 0) u"),
              "0");
    // After the closing entries of 31/12 no result account keeps a balance in any branch.
    EXPECT_EQ(scalar(db(), R"(
        select count(*) from (
            select s.codigo_conta_contabil, extract(year from s.data), coalesce(s.id_filial, 0)
              from norva_fis.saldo_conta s
              join norva_fis.conta_contabil c using (codigo_conta_contabil)
             where c.grupo_contas = 4
             group by 1, 2, 3
            having sum(s.total_debito - s.total_credito) <> 0) u)"),
              "0");
    EXPECT_EQ(scalar(db(), "select string_agg(distinct extract(year from data)::text, ' ') from "
                           "norva_fis.lancamento_contabil where origem = 9 "
                           "and to_char(data, 'DD/MM') = '31/12'"),
              "2012 2015 2019 2021 2022");
}

// A company that computes its taxes by quarter closes its result at each quarter's end: each
// quarter is a period of its own with its closing, the closing entries zero every result account
// of each branch, and the profit line of the LALUR of each quarter is that quarter's profit.
TEST_F(DemoGeneratorTest, theQuarterlyCompanyClosesItsResultAtEachQuartersEnd)
{
    const char* closingDays =
        "select string_agg(distinct to_char(data, 'DD/MM'), ' ') from norva_fis.lancamento_contabil"
        " where origem = 9 and codigo_empresa = $1::int and extract(year from data) = $2::int";
    for (const char* year : {"2019", "2021", "2022"}) {
        EXPECT_EQ(scalar(db(), closingDays, {"1", year}), "30/06 30/09 31/03 31/12") << year;
        EXPECT_EQ(scalar(db(), closingDays, {"4", year}), "31/12") << year;
    }
    EXPECT_EQ(scalar(db(), R"(
        select count(*) from (
            select s.codigo_conta_contabil, date_trunc('quarter', s.data), coalesce(s.id_filial, 0)
              from norva_fis.saldo_conta s
              join norva_fis.conta_contabil c using (codigo_conta_contabil)
             where c.grupo_contas = 4 and c.codigo_empresa = 1
             group by 1, 2, 3
            having sum(s.total_debito - s.total_credito) <> 0) u)"),
              "0");
    // Each quarter its own period, closed once on its last day.
    EXPECT_EQ(scalar(db(),
                     "select string_agg(to_char(c.data_inicio, 'DD/MM') || '-' ||"
                     "       to_char(e.data_base, 'DD/MM'), ' ' order by c.data_inicio)"
                     "  from norva_fis.configuracao_exercicio c"
                     "  join norva_fis.encerramento_exercicio e using (id_configuracao_exercicio)"
                     " where c.codigo_empresa = 1 and extract(year from c.data_inicio) = 2022"),
              "01/01-31/03 01/04-30/06 01/07-30/09 01/10-31/12");
    EXPECT_EQ(scalar(db(), R"(
        select count(*) filter (where l.valor = p.lucro and p.lucro <> 0) || ' of ' || count(*)
          from norva_fis.apuracao_lalur l
          join norva_fis.tipo_lancamento_lalur t using (id_tipo_lancamento_lalur)
          join norva_fis.apuracao_contabil a using (id_apuracao_contabil)
          cross join lateral (
              select -sum(case i.tipo when 'D' then i.valor else -i.valor end) as lucro
                from norva_fis.lancamento_contabil x
                join norva_fis.item_lancamento_contabil i using (id_lancamento_contabil)
                join norva_fis.conta_contabil c using (codigo_conta_contabil)
               where x.codigo_empresa = a.codigo_empresa and c.grupo_contas = 4
                 and x.origem <> 9 and x.data between l.data_inicial and l.data_final) p
         where a.codigo_empresa = 1 and a.data_inicial = date '2022-01-01'
           and t.codigo_lancamento = '2')"),
              "4 of 4");
}

// The referential chart is the one the revenue service publishes for companies in general, the
// balance sheet's table and the income statement's, as the official files hold it.
TEST_F(DemoGeneratorTest, theReferentialChartIsTheOfficialOne)
{
    std::vector<std::string> official;
    for (const char* file : {"referential-L100A-v13.txt", "referential-L300A-v4.txt"}) {
        std::ifstream in(std::string(NORVA_SOURCE_DIR) + "/src/sped/official-tables/" + file);
        ASSERT_TRUE(in) << file;
        const auto iso = [](const std::string& d) {
            return d.empty() ? d : d.substr(4, 4) + "-" + d.substr(2, 2) + "-" + d.substr(0, 2);
        };
        std::string line;
        for (int n = 0; std::getline(in, line); ++n) {
            if (n < 2 || line.empty())
                continue;
            // CODIGO|DESCRICAO|DT_INI|DT_FIM|ORDEM|TIPO|COD_SUP|NIVEL|NATUREZA
            std::vector<std::string> f;
            std::stringstream fields(line);
            for (std::string field; std::getline(fields, field, '|');)
                f.push_back(field);
            f.resize(9);
            official.push_back(f[0] + "|" + f[1] + "|" + f[5] + "|" + iso(f[2]) + "|" + iso(f[3]) +
                               "|" + f[6] + "|" + f[7]);
        }
    }
    ASSERT_GT(official.size(), 1000u);
    std::sort(official.begin(), official.end());
    const auto rows = db().exec(
        "select concat_ws('|', codigo, descricao, tipo, data_inicio_validade,"
        "                 coalesce(data_fim_validade::text, ''), coalesce(codigo_superior, ''),"
        "                 nivel)"
        "  from norva_fis.plano_contas_referencial");
    std::vector<std::string> loaded;
    for (int r = 0; r < rows.rows(); ++r)
        loaded.push_back(rows.text(r, 0));
    std::sort(loaded.begin(), loaded.end());
    EXPECT_EQ(loaded, official);
}

// Every analytic account has one mapping, in force, to an analytic code of its table (the
// balance sheet's codes begin with 1 or 2, the income statement's with 3) valid over each year
// of books; and the code says what the account is.
TEST_F(DemoGeneratorTest, everyAnalyticAccountMapsToAnOfficialCodeOfItsTable)
{
    EXPECT_EQ(scalar(db(), R"(
        select count(*) filter (where p.tipo = 'A'
                                  and (left(p.codigo, 1) in ('1', '2')) = (c.grupo_contas <= 3)
                                  and p.data_inicio_validade <= make_date(y, 1, 1)
                                  and coalesce(p.data_fim_validade, 'infinity') >= make_date(y, 12, 31)
                                  and m.mapeamentos = 1)
               || ' of ' || count(*)
          from norva_fis.conta_contabil c
         cross join unnest('{2019,2021,2022}'::int[]) y
          left join lateral (
              select min(r.id_plano_contas_referencial) as id, count(*) as mapeamentos
                from norva_fis.conta_contabil_referencial r
               where r.codigo_conta_contabil = c.codigo_conta_contabil and r.ano_fim is null) m
            on true
          left join norva_fis.plano_contas_referencial p on p.id_plano_contas_referencial = m.id
         where not exists (select 1 from norva_fis.conta_contabil f
                            where f.sequencial_pai = c.codigo_conta_contabil))"),
              scalar(db(),
                     "select count(*) * 3 || ' of ' || count(*) * 3"
                     "  from norva_fis.conta_contabil c"
                     " where not exists (select 1 from norva_fis.conta_contabil f"
                     "                    where f.sequencial_pai = c.codigo_conta_contabil)"));
    const std::pair<const char*, const char*> cases[] = {
        {"1.01.01.01.001", "1.01.01.01.01"},    // cash
        {"1.01.01.02.001", "1.01.01.02.01"},    // bank
        {"1.01.02.01.001", "1.01.02.02.01"},    // trade receivables
        {"1.01.03.01.002", "1.01.03.02.01"},    // raw materials
        {"1.02.03.02.001", "1.02.03.01.30"},    // accumulated depreciation
        {"2.01.01.01.001", "2.01.01.03.01"},    // suppliers
        {"2.03.03.01.001", "2.03.04.01.01"},    // retained earnings
        {"3.01.01.01.001", "3.01.01.01.01.05"}, // sale of goods
        {"3.01.02.01.001", "3.01.01.01.02.03"}, // ICMS on sales
        {"4.01.01.01.001", "3.01.01.03.01.02"}, // cost of goods sold
        {"4.02.01.02.001", "3.01.01.07.01.18"}, // rent
        {"4.03.01.01.002", "3.02.01.01.01.01"}, // provision for the social contribution
    };
    for (const auto& [account, code] : cases)
        EXPECT_EQ(
            scalar(db(),
                   "select p.codigo from norva_fis.conta_contabil c"
                   "  join norva_fis.conta_contabil_referencial r using (codigo_conta_contabil)"
                   "  join norva_fis.plano_contas_referencial p"
                   "    on p.id_plano_contas_referencial = r.id_plano_contas_referencial"
                   " where c.codigo_empresa = 1 and c.classificacao = $1",
                   {account}),
            code)
            << account;
}

TEST_F(DemoGeneratorTest, theSuiteHasTheCompaniesMappingsAndClosingsTheModuleNeeds)
{
    // Head company with three branches, one an affiliate; a holding consolidating another.
    EXPECT_EQ(scalar(db(), "select string_agg(codigo_empresa_filial || ':' || coligada, ',' "
                           "order by id_filial) from norva_fis.filial where codigo_empresa = 1"),
              "2:0,3:0,4:1");
    EXPECT_EQ(scalar(db(), "select count(*) from norva_fis.ecd_empresa_consolidada e "
                           "join norva_fis.apuracao_contabil a using (id_apuracao_contabil) "
                           "where a.codigo_empresa = 5 and e.codigo_empresa = 6"),
              "1");
    // Five levels, roughly three hundred accounts per chart.
    EXPECT_EQ(scalar(db(), "select max(norva_fis.pkg_conta_contabil_nivel(classificacao)) || ' ' "
                           "|| (count(*) between 250 and 350) from norva_fis.conta_contabil "
                           "where codigo_empresa = 1"),
              "5 true");
    // An open and a closed closing per company keeping books (the affiliate too), with its
    // tax-book periods; the holding's books of 2012 and 2015 too, each in its layout.
    EXPECT_EQ(scalar(db(), "select string_agg(codigo_empresa || ':' || extract(year from "
                           "data_inicial) || ':' || (usuario_fechamento is not null), ',' "
                           "order by codigo_empresa, data_inicial) "
                           "from norva_fis.apuracao_contabil"),
              "1:2019:true,1:2021:true,1:2022:false,4:2019:true,4:2021:true,4:2022:false,"
              "5:2012:true,5:2015:true,5:2019:true,5:2021:true,5:2022:false");
    EXPECT_EQ(scalar(db(),
                     "select string_agg(distinct norva_fis.pkg_apuracao_contabil_buscaversaoecd("
                     "data_inicial), ' ') from norva_fis.apuracao_contabil"),
              "1.00 4.00 8.00 9.00");
    EXPECT_EQ(scalar(db(), "select count(distinct (a.id_apuracao_contabil, l.data_inicial)) "
                           "from norva_fis.apuracao_lalur l join norva_fis.apuracao_contabil a "
                           "using (id_apuracao_contabil) where a.codigo_empresa = 1 "
                           "and a.data_inicial = date '2022-01-01'"),
              "4");
    EXPECT_EQ(scalar(db(), "select count(*) from norva_fis.lancamento_extemporaneo"), "1");
}

// What an accountant has entered in the tax books of the open year before the ECF: lines backed
// by ledger accounts (with their entries), by Part B accounts, or by both, in both books, and the
// totals recomputed from them.
TEST_F(DemoGeneratorTest, theOpenClosingsTaxBooksAreFilledAndTotalled)
{
    for (const char* book : {"lalur", "lacs"}) {
        const std::string relations = std::string(R"(
            select string_agg(distinct t.codigo_lancamento || ':'
                   || (exists (select 1 from norva_fis.apuracao_{b}_contas k
                                where k.id_apuracao_{b} = l.id_apuracao_{b}))::int
                   || (exists (select 1 from norva_fis.apuracao_{b}_lanc_parteb p
                                where p.id_apuracao_{b} = l.id_apuracao_{b}))::int, ' ')
              from norva_fis.apuracao_{b} l
              join norva_fis.tipo_lancamento_{b} t using (id_tipo_lancamento_{b})
              join norva_fis.apuracao_contabil a using (id_apuracao_contabil)
             where a.codigo_empresa = 4 and a.data_inicial = date '2022-01-01' and l.valor <> 0
               and t.tipo = 'E')");
        std::string sql = relations;
        for (size_t at = sql.find("{b}"); at != std::string::npos; at = sql.find("{b}", at))
            sql.replace(at, 3, book);
        // Line 6 has no movement in the affiliate's year; 7 and 50 are backed by accounts, 95
        // and 173 by Part B.
        EXPECT_EQ(scalar(db(), sql), "173:01 50:10 7:10 95:01") << book;
    }
    // Every linked account's entries, each once; the total lines agree with their parts.
    EXPECT_EQ(scalar(db(), "select count(*) - count(distinct (id_apuracao_lalur_contas,"
                           " numero_lancamento)) || ' ' || (count(*) > 0)"
                           "  from norva_fis.apuracao_lalur_lancamentos"),
              "0 true");
    EXPECT_EQ(scalar(db(), R"(
        select string_agg(distinct (v.l169 = v.l2 + v.l93 - v.l168
                                    and v.l175 = v.l171 - v.l173)::text, ' ')
          from (select l.id_apuracao_contabil, l.data_inicial,
                       sum(l.valor) filter (where t.codigo_lancamento = '2') l2,
                       sum(l.valor) filter (where t.codigo_lancamento = '93') l93,
                       sum(l.valor) filter (where t.codigo_lancamento = '168') l168,
                       sum(l.valor) filter (where t.codigo_lancamento = '169') l169,
                       sum(l.valor) filter (where t.codigo_lancamento = '171') l171,
                       sum(l.valor) filter (where t.codigo_lancamento = '173') l173,
                       sum(l.valor) filter (where t.codigo_lancamento = '175') l175
                  from norva_fis.apuracao_lalur l
                  join norva_fis.tipo_lancamento_lalur t using (id_tipo_lancamento_lalur)
                 group by 1, 2) v
         where v.l2 is not null)"),
              "true");
    EXPECT_EQ(scalar(db(), "select count(*) > 0 from norva_fis.apuracao_l210 r"
                           " join norva_fis.tipo_lancamento_l210 t using (id_tipo_lancamento_l210)"
                           " where t.tipo = 'CNA' and r.valor <> 0"),
              "t");
}

TEST_F(DemoGeneratorTest, theAffiliateKeepsItsOwnBooksUnderItsBranchOfTheOwner)
{
    // Its own chart, and every item of its journal on its branch row; the owner posts nothing
    // there.
    EXPECT_EQ(
        scalar(db(), "select count(*) from norva_fis.conta_contabil where codigo_empresa = 4"),
        scalar(db(), "select count(*) from norva_fis.conta_contabil where codigo_empresa = 1"));
    EXPECT_EQ(scalar(db(), "select string_agg(distinct l.codigo_empresa || ':' || "
                           "coalesce(i.id_filial, 0), ',') "
                           "from norva_fis.item_lancamento_contabil i "
                           "join norva_fis.lancamento_contabil l using (id_lancamento_contabil) "
                           "where l.codigo_empresa = 4 or i.id_filial = 3"),
              "4:3");
}

TEST_F(DemoGeneratorTest, anExtemporaneousEntryIsDatedBeforeThePeriodOfItsClosing)
{
    // Reported in a later book than its own period's, of the closing's company.
    EXPECT_EQ(scalar(db(), "select count(*) filter (where l.data < a.data_inicial"
                           "                          and l.codigo_empresa = a.codigo_empresa)"
                           "       || ' of ' || count(*)"
                           "  from norva_fis.lancamento_extemporaneo x"
                           "  join norva_fis.apuracao_contabil a using (id_apuracao_contabil)"
                           "  join norva_fis.lancamento_contabil l using (id_lancamento_contabil)"),
              "1 of 1");
}

TEST_F(DemoGeneratorTest, runningAgainChangesNothingAndTheSameSeedGivesTheSameData)
{
    const std::string first = fingerprint(db());
    DemoGenerator again(db(), DemoOptions{});
    EXPECT_FALSE(again.generate());
    EXPECT_EQ(fingerprint(db()), first);

    // A second, fresh database seeded with the same seed.
    const std::string name = "norva_t_demo_twin_" + std::to_string(::getpid());
    Connection admin = Connection::open(norva::test::serverUrl());
    admin.exec("drop database if exists " + name);
    admin.exec("create database " + name + " template template0");
    {
        Connection twin = Connection::open(norva::db::withDatabase(norva::test::serverUrl(), name));
        norva::suite::Migrator(twin).migrate();
        DemoGenerator(twin, DemoOptions{}).generate();
        // Sequences run on across failed runs, so compare from the same starting numbers.
        EXPECT_EQ(fingerprint(twin), first);
    }
    admin.exec("drop database " + name + " with (force)");
}
