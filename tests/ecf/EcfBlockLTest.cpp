// Block L of the ECF written from the hand-made ledger of tests/fixtures/ecd (company 101,
// closing 9201 of 2022) and a small cost composition stored with the closing. The expected
// lines were worked out by hand from the ledger's table of items.
#include "EcdFixture.h"
#include "ScopedSql.h"
#include "TempFolder.h"
#include "TestDatabase.h"
#include "ecf/EcfGenerator.h"
#include "sped/Validator.h"
#include "sped/Windows1252.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace norva::ecf {
namespace {

namespace fixture = norva::test::ecdfixture;
using norva::test::ScopedSql;
using norva::test::TempFolder;
using norva::test::TestDatabase;

db::Connection& db()
{
    return TestDatabase::instance().conn();
}

// Cost lines of the year and of the second quarter: codes that order differently as text and
// as numbers, a negative value, and values of zero and none that stay out of the file.
const char* const kCostComposition = R"(
insert into norva_fis.tipo_lancamento_l210 (id_tipo_lancamento_l210, codigo_lancamento,
       descricao_lancamento, tipo) values
    (9601, '266.01', ' (-) Devoluções de compras ', 'R'),
    (9602, '3',      'Custo das mercadorias',       'R'),
    (9603, '266',    'Estoque final',               'R'),
    (9604, '27',     'Fretes',                      'R'),
    (9605, '4',      'Seguros',                     'R');
insert into norva_fis.apuracao_l210 (id_apuracao_l210, id_apuracao_contabil,
       id_tipo_lancamento_l210, valor, data_inicial, data_final) values
    (9601, 9201, 9601, -150.25, date '2022-01-01', date '2022-12-31'),
    (9602, 9201, 9602, 1000.00, date '2022-01-01', date '2022-12-31'),
    (9603, 9201, 9603,  200.50, date '2022-01-01', date '2022-12-31'),
    (9604, 9201, 9604,    0.00, date '2022-01-01', date '2022-12-31'),
    (9605, 9201, 9605,    null, date '2022-01-01', date '2022-12-31'),
    (9606, 9201, 9602,   75.00, date '2022-04-01', date '2022-06-30'))";

// The closing's ECF choices for one scope; `set` is an SQL SET list.
class ClosingChoices : public ScopedSql
{
public:
    explicit ClosingChoices(const std::string& set)
        : ScopedSql("update norva_fis.apuracao_contabil set " + set +
                        " where id_apuracao_contabil = 9201",
                    "update norva_fis.apuracao_contabil set ecf_forma_apuracao = 'A',"
                    " ecf_forma_tributacao = 1, ecf_mes_bal_red = 'E', ecf_tip_esc_pre = 'L',"
                    " ecf_forma_trib_per = 'R' where id_apuracao_contabil = 9201")
    {
    }
};

class EcfBlockL : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        fixture::loadEcdFixture(db());
        if (db().exec("select count(*) from norva_fis.apuracao_l210 where id_apuracao_l210 = 9601",
                      {})
                .text(0, 0) == "0")
            db().exec(std::string_view(kCostComposition));
    }

    // The lines of block L of closing 9201's ECF whose register starts with one of `prefixes`
    // ("L", "L030", ...), without their CR LF; the validator's problems on block L fail the
    // test.
    std::vector<std::string> lines(const std::vector<std::string>& prefixes)
    {
        EcfParameters p;
        p.closingId = fixture::kClosing2022;
        p.company = fixture::kHeadCompany;
        p.target = m_folder.file("ECF.txt");
        sped::NoProgress progress;
        EcfGenerator(db(), EcfLayout::layout9()).generate(p, progress);
        const std::string text = sped::fromWindows1252(fixture::readFileBytes(p.target));

        std::vector<std::string> found;
        long long number = 0, first = 0, last = 0;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            ++number;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.starts_with("|L001|"))
                first = number;
            if (line.starts_with("|L990|"))
                last = number;
            for (const auto& prefix : prefixes) {
                if (line.starts_with("|" + prefix)) {
                    found.push_back(line);
                    break;
                }
            }
        }
        EXPECT_GT(first, 0);
        for (const auto& problem : sped::validateFile(p.target)) {
            if (problem.line >= first && problem.line <= last)
                ADD_FAILURE() << "line " << problem.line << ": " << problem.message;
        }
        return found;
    }

    TempFolder m_folder;
};

// Real profit, annual, monthly estimates on gross revenue: the year alone. Sales are in the
// balance sheet too (every group is), with the year's closing among their debits; rent's
// mapping was closed and stays out. The income statement shows the sales before the closing.
// No cost line: they belong to the year's last monthly balance sheet, which there is not.
TEST_F(EcfBlockL, WritesTheYearsStatementsOfRealProfit)
{
    EXPECT_EQ(lines({"L"}),
              (std::vector<std::string>{
                  "|L001|0|",
                  "|L030|01012022|31122022|A00|",
                  "|L100|1.01.01.01.01|Caixa|A|5|||6000|D|3500,5|1500|8000,5|D|",
                  "|L100|1.01.01.02.01|Bancos|A|5|||2300|D|7500,25|800|9000,25|D|",
                  "|L100|2.03.01.01.01|Capital subscrito|A|5|||10000|C|0|0|10000|C|",
                  "|L100|3.01.01.01.01.05|Venda de mercadorias|A|5|||0|D|9500,75|9500,75|0|D|",
                  "|L200|1|",
                  "|L300|3.01.01.01.01.05|Venda de mercadorias|A|5|04||9500,75|C|",
                  "|L990|9|",
              }));
}

// Quarters: each has its own balance sheet and the costs stored for exactly its dates; only
// the fourth holds a closing, and the sales of that quarter before it are none, so no quarter
// has an income statement.
TEST_F(EcfBlockL, WritesEachQuartersStatements)
{
    const ClosingChoices choices("ecf_forma_apuracao = 'T'");
    const auto l = lines({"L030", "L100", "L210", "L300"});
    const std::vector<std::string> secondAndThird(l.begin() + 5, l.begin() + 15);
    EXPECT_EQ(secondAndThird,
              (std::vector<std::string>{
                  "|L030|01042022|30062022|T02|",
                  "|L100|1.01.01.01.01|Caixa|A|5|||7000|D|0|0|7000|D|",
                  "|L100|1.01.01.02.01|Bancos|A|5|||3000|D|4000|0|7000|D|",
                  "|L100|2.03.01.01.01|Capital subscrito|A|5|||10000|C|0|0|10000|C|",
                  "|L100|3.01.01.01.01.05|Venda de mercadorias|A|5|||2500|C|0|4000|6500|C|",
                  "|L210|3|Custo das mercadorias|75|",
                  "|L030|01072022|30092022|T03|",
                  "|L100|1.01.01.01.01|Caixa|A|5|||7000|D|1000,5|0|8000,5|D|",
                  "|L100|1.01.01.02.01|Bancos|A|5|||7000|D|2000,25|0|9000,25|D|",
                  "|L100|2.03.01.01.01|Capital subscrito|A|5|||10000|C|0|0|10000|C|",
              }));
    EXPECT_EQ(
        std::count_if(l.begin(), l.end(), [](const auto& s) { return s.starts_with("|L300"); }), 0);
}

// The cost composition goes once, under the year's last monthly balance sheet (A12), in the
// order of its codes as numbers, a deduction kept negative, lines without a value left out.
TEST_F(EcfBlockL, WritesTheYearsCostsUnderTheLastMonthlyBalanceSheet)
{
    const ClosingChoices choices("ecf_mes_bal_red = 'B'");
    const auto l = lines({"L030", "L210"});
    ASSERT_EQ(l.size(), 16u);
    EXPECT_EQ(l.front(), "|L030|01012022|31122022|A00|");
    EXPECT_EQ(std::vector<std::string>(l.end() - 4, l.end()),
              (std::vector<std::string>{
                  "|L030|01012022|31122022|A12|",
                  "|L210|3|Custo das mercadorias|1000|",
                  "|L210|266|Estoque final|200,5|",
                  "|L210|266.01|(-) Devoluções de compras|-150,25|",
              }));
}

// The block's opening line tells whether the closing has a balance sheet at all; quarters not
// taxed on real profit write no period, and a company off real profit has an empty block.
TEST_F(EcfBlockL, WritesOnlyTheFrameWithoutRealProfitPeriods)
{
    const struct
    {
        const char* set;
        std::vector<std::string> expected;
    } cases[] = {
        {"ecf_forma_apuracao = 'T', ecf_forma_trib_per = 'P'", {"|L001|0|", "|L990|2|"}},
        {"ecf_forma_tributacao = 6", {"|L001|1|", "|L990|2|"}},
        {"ecf_forma_tributacao = 5, ecf_tip_esc_pre = 'C'", {"|L001|1|", "|L990|2|"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        const ClosingChoices choices(c.set);
        EXPECT_EQ(lines({"L"}), c.expected);
    }
}

// A referential account takes the balances of the accounts mapped to it and of everything
// under them, each account once even when mapped twice, and nothing of a closed mapping.
TEST_F(EcfBlockL, SumsTheMappedAccountsWithTheirDescendantsOnce)
{
    const ScopedSql mapping(
        "insert into norva_fis.plano_contas_referencial (id_plano_contas_referencial, codigo,"
        " descricao, tipo, cod_instituicao_responsavel, data_inicio_validade) values (9901,"
        " '1.01.01.99.01', 'Disponibilidades', 'A', '10', date '2014-01-01');"
        " insert into norva_fis.conta_contabil_referencial (id_conta_contabil_referencial,"
        " codigo_conta_contabil, id_plano_contas_referencial, ano_fim) values"
        " (9901, 1003, 9901, null), (9902, 1004, 9901, null), (9903, 1010, 9901, 2021)",
        "delete from norva_fis.conta_contabil_referencial where id_conta_contabil_referencial"
        " between 9901 and 9903; delete from norva_fis.plano_contas_referencial where"
        " id_plano_contas_referencial = 9901");
    EXPECT_EQ(lines({"L100|1.01.01.99"}),
              (std::vector<std::string>{
                  "|L100|1.01.01.99.01|Disponibilidades|A|5|||8300|D|11000,75|2300|17000,75|D|"}));
}

} // namespace
} // namespace norva::ecf
