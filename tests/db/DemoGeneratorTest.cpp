#include "demo/DemoGenerator.h"

#include "Migrator.h"
#include "TestDatabase.h"
#include "platform/db/ConnectionString.h"

#include <gtest/gtest.h>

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
    // Some accounts map to referential lines valid in 2019 and no longer in 2022.
    const char* mapped =
        "select count(*) from norva_fis.conta_contabil c where c.codigo_empresa = 1 "
        "and norva_fis.pkg_conta_contabil_plano_contabil_referencial("
        "c.codigo_conta_contabil, date '%s') is not null";
    char sql2019[512], sql2022[512];
    std::snprintf(sql2019, sizeof sql2019, mapped, "2019-06-30");
    std::snprintf(sql2022, sizeof sql2022, mapped, "2022-06-30");
    EXPECT_GT(std::stoi(scalar(db(), sql2019)), std::stoi(scalar(db(), sql2022)));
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
