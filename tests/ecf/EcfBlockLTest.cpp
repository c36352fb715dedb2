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

// Real profit, annual, monthly estimates on gross revenue: the year alone. The balance sheet
// holds the codes of the balance-sheet chart, the income statement those of the result chart:
// the sales before the closing; rent's mapping was closed and stays out. The year's costs go
// under the year.
TEST_F(EcfBlockL, WritesTheYearsStatementsOfRealProfit)
{
    EXPECT_EQ(lines({"L"}), (std::vector<std::string>{
                                "|L001|0|",
                                "|L030|01012022|31122022|A00|",
                                "|L100|1.01.01.01.01|Caixa|A|5|||6000|D|3500,5|1500|8000,5|D|",
                                "|L100|1.01.01.02.01|Bancos|A|5|||2300|D|7500,25|800|9000,25|D|",
                                "|L100|2.03.01.01.01|Capital subscrito|A|5|||10000|C|0|0|10000|C|",
                                "|L200|1|",
                                "|L210|3|Custo das mercadorias|1000|",
                                "|L210|266|Estoque final|200,5|",
                                "|L210|266.01|(-) Devoluções de compras|-150,25|",
                                "|L300|3.01.01.01.01.05|Venda de mercadorias|A|6|04||9500,75|C|",
                                "|L990|11|",
                            }));
}

// Quarters: each has its own balance sheet, the costs stored for exactly its dates, and its own
// result before the closing entries, as its K355 lines state it: sales of 2,500 in the first,
// 4,000 in the second and 3,000.75 in the third; the fourth holds only the year's closing.
TEST_F(EcfBlockL, WritesEachQuartersStatementsWithItsOwnResult)
{
    const ClosingChoices choices("ecf_forma_apuracao = 'T'");
    const auto l = lines({"L030", "L100", "L210", "L300"});
    const auto second = std::find(l.begin(), l.end(), "|L030|01042022|30062022|T02|");
    const auto fourth = std::find(l.begin(), l.end(), "|L030|01102022|31122022|T04|");
    EXPECT_EQ(std::vector<std::string>(second, fourth),
              (std::vector<std::string>{
                  "|L030|01042022|30062022|T02|",
                  "|L100|1.01.01.01.01|Caixa|A|5|||7000|D|0|0|7000|D|",
                  "|L100|1.01.01.02.01|Bancos|A|5|||3000|D|4000|0|7000|D|",
                  "|L100|2.03.01.01.01|Capital subscrito|A|5|||10000|C|0|0|10000|C|",
                  "|L210|3|Custo das mercadorias|75|",
                  "|L300|3.01.01.01.01.05|Venda de mercadorias|A|6|04||4000|C|",
                  "|L030|01072022|30092022|T03|",
                  "|L100|1.01.01.01.01|Caixa|A|5|||7000|D|1000,5|0|8000,5|D|",
                  "|L100|1.01.01.02.01|Bancos|A|5|||7000|D|2000,25|0|9000,25|D|",
                  "|L100|2.03.01.01.01|Capital subscrito|A|5|||10000|C|0|0|10000|C|",
                  "|L300|3.01.01.01.01.05|Venda de mercadorias|A|6|04||3000,75|C|",
              }));
    std::vector<std::string> results;
    std::copy_if(l.begin(), l.end(), std::back_inserter(results),
                 [](const auto& s) { return s.starts_with("|L300"); });
    EXPECT_EQ(results, (std::vector<std::string>{
                           "|L300|3.01.01.01.01.05|Venda de mercadorias|A|6|04||2500|C|",
                           "|L300|3.01.01.01.01.05|Venda de mercadorias|A|6|04||4000|C|",
                           "|L300|3.01.01.01.01.05|Venda de mercadorias|A|6|04||3000,75|C|",
                       }));
}

// The monthly balance sheets have their income statement each, the year's result to date; the
// year's costs go once, under the year (A00), the first period of their dates, in the order
// of their codes as numbers, a deduction kept negative, lines without a value left out.
TEST_F(EcfBlockL, WritesTheMonthsResultsAndTheYearsCostsOnceUnderTheYear)
{
    const ClosingChoices choices("ecf_mes_bal_red = 'B'");
    const auto l = lines({"L030", "L210", "L300"});
    ASSERT_EQ(l.size(), 29u);
    EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 5),
              (std::vector<std::string>{
                  "|L030|01012022|31122022|A00|",
                  "|L210|3|Custo das mercadorias|1000|",
                  "|L210|266|Estoque final|200,5|",
                  "|L210|266.01|(-) Devoluções de compras|-150,25|",
                  "|L300|3.01.01.01.01.05|Venda de mercadorias|A|6|04||9500,75|C|",
              }));
    EXPECT_EQ(std::vector<std::string>(l.begin() + 5, l.begin() + 9),
              (std::vector<std::string>{
                  "|L030|01012022|31012022|A01|",
                  "|L300|3.01.01.01.01.05|Venda de mercadorias|A|6|04||2500|C|",
                  "|L030|01012022|28022022|A02|",
                  "|L300|3.01.01.01.01.05|Venda de mercadorias|A|6|04||2500|C|",
              }));
    EXPECT_EQ(std::vector<std::string>(l.end() - 2, l.end()),
              (std::vector<std::string>{
                  "|L030|01012022|31122022|A12|",
                  "|L300|3.01.01.01.01.05|Venda de mercadorias|A|6|04||9500,75|C|",
              }));
}

// The block's opening line tells whether a period with a balance sheet follows: quarters not
// taxed on real profit write no period, so such a closing's block has no data, as has the block
// of a company off real profit.
TEST_F(EcfBlockL, WritesOnlyTheFrameWithoutRealProfitPeriods)
{
    const struct
    {
        const char* set;
        std::vector<std::string> expected;
    } cases[] = {
        {"ecf_forma_apuracao = 'T', ecf_forma_trib_per = 'P'", {"|L001|1|", "|L990|2|"}},
        {"ecf_forma_tributacao = 6", {"|L001|1|", "|L990|2|"}},
        {"ecf_forma_tributacao = 5, ecf_tip_esc_pre = 'C'", {"|L001|1|", "|L990|2|"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        const ClosingChoices choices(c.set);
        EXPECT_EQ(lines({"L"}), c.expected);
    }
}

// Every register takes the one mapping in force of each account: a second open mapping of the
// cash does not count it twice, the sales' mapping closed in 2021 gives no line of its own, and
// the cash's referential account that ended in 2021 is written nowhere, the account's balance
// then left out as it is of K156.
TEST_F(EcfBlockL, EveryRegisterTakesTheOneMappingInForce)
{
    const std::vector<std::string> mapped = {"J051", "K156", "K356", "L100", "L300"};
    const struct
    {
        const char* name;
        std::string change;
        std::string undo;
        std::vector<std::string> codes; // the lines that name one of them
        std::vector<std::string> expected;
    } cases[] = {
        {"cash mapped twice in force",
         "insert into norva_fis.plano_contas_referencial (id_plano_contas_referencial, codigo,"
         " descricao, tipo, cod_instituicao_responsavel, data_inicio_validade) values (9901,"
         " '1.01.01.99.01', 'Disponibilidades', 'A', '10', date '2014-01-01');"
         " insert into norva_fis.conta_contabil_referencial (id_conta_contabil_referencial,"
         " codigo_conta_contabil, id_plano_contas_referencial, ano_fim) values"
         " (9901, 1003, 9901, null), (9902, 1004, 9901, null)",
         "delete from norva_fis.conta_contabil_referencial where id_conta_contabil_referencial"
         " in (9901, 9902); delete from norva_fis.plano_contas_referencial where"
         " id_plano_contas_referencial = 9901",
         {"1.01.01.01.01", "1.01.01.99.01"},
         {"|J051||1.01.01.01.01|", "|K156|1.01.01.01.01|6000|D|3500,5|1500|8000,5|D|",
          "|L100|1.01.01.01.01|Caixa|A|5|||6000|D|3500,5|1500|8000,5|D|"}},
        {"sales mapped until 2021 to another code",
         "insert into norva_fis.plano_contas_referencial (id_plano_contas_referencial, codigo,"
         " descricao, tipo, cod_instituicao_responsavel, data_inicio_validade) values (9901,"
         " '3.01.01.01.00', 'Vendas (até 2021)', 'A', '10', date '2014-01-01');"
         " insert into norva_fis.conta_contabil_referencial (id_conta_contabil_referencial,"
         " codigo_conta_contabil, id_plano_contas_referencial, ano_fim) values"
         " (9901, 1016, 9901, 2021)",
         "delete from norva_fis.conta_contabil_referencial where id_conta_contabil_referencial"
         " = 9901; delete from norva_fis.plano_contas_referencial where"
         " id_plano_contas_referencial = 9901",
         {"3.01.01.01.00", "3.01.01.01.01.05"},
         {"|J051||3.01.01.01.01.05|", "|K356|3.01.01.01.01.05|9500,75|C|",
          "|L300|3.01.01.01.01.05|Venda de mercadorias|A|6|04||9500,75|C|"}},
        {"the cash's referential account ended",
         "update norva_fis.plano_contas_referencial set data_fim_validade = date '2021-12-31'"
         " where id_plano_contas_referencial = 9001",
         "update norva_fis.plano_contas_referencial set data_fim_validade = null"
         " where id_plano_contas_referencial = 9001",
         {"1.01.01.01.01"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedSql change(c.change, c.undo);
        std::vector<std::string> found;
        for (const auto& line : lines(mapped)) {
            for (const auto& code : c.codes) {
                if (line.find("|" + code + "|") != std::string::npos) {
                    found.push_back(line);
                    break;
                }
            }
        }
        EXPECT_EQ(found, c.expected);
    }
}

} // namespace
} // namespace norva::ecf
