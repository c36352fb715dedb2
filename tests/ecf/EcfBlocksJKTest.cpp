// Blocks J and K of the ECF written from the hand-made ledger of tests/fixtures/ecd (company
// 101, closing 9201 of 2022, head office and branches 1 and 2). The expected lines were worked
// out by hand from the ledger's table of items.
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

// The closing's ECF choices for one scope; `set` is an SQL SET list.
class ClosingChoices : public ScopedSql
{
public:
    explicit ClosingChoices(const std::string& set)
        : ScopedSql("update norva_fis.apuracao_contabil set " + set +
                        " where id_apuracao_contabil = 9201",
                    "update norva_fis.apuracao_contabil set ecf_forma_apuracao = 'A',"
                    " ecf_forma_tributacao = 1, ecf_mes_bal_red = 'E', ecf_tip_esc_pre = 'L',"
                    " ecf_justiticativa_diferenca = null, data_inicial = date '2022-01-01'"
                    " where id_apuracao_contabil = 9201")
    {
    }
};

class EcfBlocksJK : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { fixture::loadEcdFixture(db()); }

    // Closing 9201's ECF, written to the test's folder.
    EcfOutcome generateOutcome()
    {
        EcfParameters p;
        p.closingId = fixture::kClosing2022;
        p.company = fixture::kHeadCompany;
        p.target = m_folder.file("ECF.txt");
        sped::NoProgress progress;
        return EcfGenerator(db(), EcfLayout::layout9()).generate(p, progress);
    }

    // The ECF of closing 9201 as UTF-8 text.
    std::string generate()
    {
        const auto outcome = generateOutcome();
        return sped::fromWindows1252(fixture::readFileBytes(outcome.target));
    }

    // A line's fields: the register's code at 1, its first field at 2.
    static std::vector<std::string> fields(const std::string& line)
    {
        std::vector<std::string> found;
        std::size_t start = 0;
        for (std::size_t at; (at = line.find('|', start)) != std::string::npos; start = at + 1)
            found.push_back(line.substr(start, at - start));
        return found;
    }

    // The lines of the file whose register starts with one of `prefixes` ("J", "K030", ...),
    // without their CR LF.
    std::vector<std::string> lines(const std::string& text,
                                   const std::vector<std::string>& prefixes)
    {
        std::vector<std::string> found;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            for (const auto& prefix : prefixes) {
                if (line.starts_with("|" + prefix)) {
                    found.push_back(line);
                    break;
                }
            }
        }
        return found;
    }

    // The file, with the validator's problems on the lines of blocks J and K (block 0 of the
    // fixture's companies lacks data these blocks do not read).
    std::string validated()
    {
        const std::string text = generate();
        long long line = 0, first = 0, last = 0;
        std::istringstream in(text);
        for (std::string record; std::getline(in, record);) {
            ++line;
            if (record.starts_with("|J001|"))
                first = line;
            if (record.starts_with("|K990|"))
                last = line;
        }
        for (const auto& problem : sped::validateFile(m_folder.file("ECF.txt"))) {
            if (problem.line >= first && problem.line <= last)
                ADD_FAILURE() << "line " << problem.line << ": " << problem.message;
        }
        return text;
    }

    TempFolder m_folder;
};

// Real profit, annual, monthly estimates on gross revenue: the year alone (A00). The orphan
// 1.02 and its balance stay out of both blocks; 1.01.01, created after the year, and
// 1.01.01.002, without a date, show the year's first day; rent has no mapping in force.
TEST_F(EcfBlocksJK, WritesTheChartAndTheYearsBalancesOfRealProfit)
{
    const std::string text = validated();
    EXPECT_EQ(lines(text, {"J"}), (std::vector<std::string>{
                                      "|J001|0|",
                                      "|J050|01012020|01|S|1|1||ATIVO|",
                                      "|J050|01012020|01|S|2|1.01|1|ATIVO CIRCULANTE|",
                                      "|J050|01012022|01|S|3|1.01.01|1.01|DISPONÍVEL|",
                                      "|J050|01012020|01|A|4|1.01.01.001|1.01.01|CAIXA GERAL|",
                                      "|J051||1.01.01.01.01|",
                                      "|J050|01012022|01|A|4|1.01.01.002|1.01.01|BANCO ALFA S.A.|",
                                      "|J051||1.01.01.02.01|",
                                      "|J050|01012020|02|S|1|2||PASSIVO|",
                                      "|J050|01012020|02|S|2|2.01|2|PASSIVO CIRCULANTE|",
                                      "|J050|01012020|02|S|3|2.01.01|2.01|FORNECEDORES|",
                                      "|J050|01012020|02|A|4|2.01.01.001|2.01.01|FORNECEDORES "
                                      "NACIONAIS|",
                                      "|J050|01012020|03|S|2|2.02|2|PATRIMÔNIO LÍQUIDO|",
                                      "|J050|01012020|03|A|3|2.02.01|2.02|CAPITAL SOCIAL|",
                                      "|J051||2.03.01.01.01|",
                                      "|J050|01012020|03|A|3|2.02.02|2.02|LUCROS ACUMULADOS|",
                                      "|J050|01012020|04|S|1|3||RESULTADO DO EXERCÍCIO|",
                                      "|J050|01012020|04|S|2|3.01|3|RECEITAS|",
                                      "|J050|01012020|04|A|3|3.01.01|3.01|VENDA DE MERCADORIAS|",
                                      "|J051||3.01.01.01.01.05|",
                                      "|J050|01012020|04|S|2|3.02|3|DESPESAS|",
                                      "|J050|01012020|04|A|3|3.02.01|3.02|ALUGUEL|",
                                      "|J100|01012020|9101|ADMINISTRAÇÃO|",
                                      "|J100|01012020|9102|VENDAS|",
                                      "|J990|25|",
                                  }));
    EXPECT_EQ(lines(text, {"K"}), (std::vector<std::string>{
                                      "|K001|0|",
                                      "|K030|01012022|31122022|A00|",
                                      "|K155|1.01.01.001||6000|D|3500,5|1500|8000,5|D|",
                                      "|K156|1.01.01.01.01|6000|D|3500,5|1500|8000,5|D|",
                                      "|K155|1.01.01.002||2300|D|7500,25|800|9000,25|D|",
                                      "|K156|1.01.01.02.01|2300|D|7500,25|800|9000,25|D|",
                                      "|K155|2.01.01.001||500|C|0|600|1100|C|",
                                      "|K155|2.02.01||10000|C|0|0|10000|C|",
                                      "|K156|2.03.01.01.01|10000|C|0|0|10000|C|",
                                      "|K155|2.02.02||1800|C|0|8100,75|9900,75|C|",
                                      "|K355|3.01.01||9500,75|C|",
                                      "|K356|3.01.01.01.01.05|9500,75|C|",
                                      "|K355|3.02.01||1400|D|",
                                      "|K990|14|",
                                  }));
}

// The periods by form of computation, each within the closing's dates: a closing from July
// starts its quarter and its monthly balance sheets on 01/07.
TEST_F(EcfBlocksJK, ListsThePeriodsOfEachFormOfComputationWithinTheClosing)
{
    const struct
    {
        const char* name;
        std::string set;
        std::vector<std::string> periods;
    } cases[] = {
        {"annual with monthly balance sheets",
         "ecf_forma_apuracao = 'A', ecf_mes_bal_red = 'B'",
         {"|K030|01012022|31122022|A00|", "|K030|01012022|31012022|A01|",
          "|K030|01012022|28022022|A02|", "|K030|01012022|31032022|A03|",
          "|K030|01012022|30042022|A04|", "|K030|01012022|31052022|A05|",
          "|K030|01012022|30062022|A06|", "|K030|01012022|31072022|A07|",
          "|K030|01012022|31082022|A08|", "|K030|01012022|30092022|A09|",
          "|K030|01012022|31102022|A10|", "|K030|01012022|30112022|A11|",
          "|K030|01012022|31122022|A12|"}},
        {"quarterly",
         "ecf_forma_apuracao = 'T'",
         {"|K030|01012022|31032022|T01|", "|K030|01042022|30062022|T02|",
          "|K030|01072022|30092022|T03|", "|K030|01102022|31122022|T04|"}},
        {"annual on real or arbitrated profit, by quarters",
         "ecf_forma_apuracao = 'A', ecf_forma_tributacao = 2, ecf_mes_bal_red = 'B'",
         {"|K030|01012022|31032022|T01|", "|K030|01042022|30062022|T02|",
          "|K030|01072022|30092022|T03|", "|K030|01102022|31122022|T04|"}},
        {"presumed profit with full books",
         "ecf_forma_apuracao = 'T', ecf_forma_tributacao = 5, ecf_tip_esc_pre = 'C'",
         {"|K030|01012022|31032022|T01|", "|K030|01042022|30062022|T02|",
          "|K030|01072022|30092022|T03|", "|K030|01102022|31122022|T04|"}},
        {"a closing from July, annual with monthly balance sheets",
         "ecf_forma_apuracao = 'A', ecf_mes_bal_red = 'B', data_inicial = date '2022-07-01'",
         {"|K030|01072022|31122022|A00|", "|K030|01072022|31072022|A07|",
          "|K030|01072022|31082022|A08|", "|K030|01072022|30092022|A09|",
          "|K030|01072022|31102022|A10|", "|K030|01072022|30112022|A11|",
          "|K030|01072022|31122022|A12|"}},
        {"a closing from mid-August, quarterly",
         "ecf_forma_apuracao = 'T', data_inicial = date '2022-08-15'",
         {"|K030|15082022|30092022|T03|", "|K030|01102022|31122022|T04|"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ClosingChoices choices(c.set);
        EXPECT_EQ(lines(validated(), {"K030"}), c.periods);
    }
}

// Quarterly balances: the third quarter opens with what the first half left; each quarter's
// result is its own movement before the closing entries, mapped as in every period, so the
// fourth, whose only result entries are the year's closing, has none.
TEST_F(EcfBlocksJK, WritesEachQuartersBalancesAndItsOwnResult)
{
    const ClosingChoices choices("ecf_forma_apuracao = 'T'");
    const auto k = lines(validated(), {"K030", "K155", "K355", "K356"});
    const auto third = std::find(k.begin(), k.end(), "|K030|01072022|30092022|T03|");
    const std::vector<std::string> thirdAndFourth(third, k.end());
    EXPECT_EQ(thirdAndFourth, (std::vector<std::string>{
                                  "|K030|01072022|30092022|T03|",
                                  "|K155|1.01.01.001||7000|D|1000,5|0|8000,5|D|",
                                  "|K155|1.01.01.002||7000|D|2000,25|0|9000,25|D|",
                                  "|K155|2.01.01.001||500|C|0|600|1100|C|",
                                  "|K155|2.02.01||10000|C|0|0|10000|C|",
                                  "|K155|2.02.02||1800|C|0|0|1800|C|",
                                  "|K355|3.01.01||3000,75|C|",
                                  "|K356|3.01.01.01.01.05|3000,75|C|",
                                  "|K355|3.02.01||600|D|",
                                  "|K030|01102022|31122022|T04|",
                                  "|K155|1.01.01.001||8000,5|D|0|0|8000,5|D|",
                                  "|K155|1.01.01.002||9000,25|D|0|0|9000,25|D|",
                                  "|K155|2.01.01.001||1100|C|0|0|1100|C|",
                                  "|K155|2.02.01||10000|C|0|0|10000|C|",
                                  "|K155|2.02.02||1800|C|0|8100,75|9900,75|C|",
                              }));
}

// Before writing, the generation tells what the ledger lacks: quarters with result movements
// the ledger does not close on their last day, and accounts with a balance and no referential
// account in force (the supplier and the accumulated profits have none, the rent's was closed
// in 2019), each with the periods it has a balance in.
TEST_F(EcfBlocksJK, WarnsOfQuartersNotClosedAndOfAccountsWithoutAMappingInForce)
{
    using Kind = EcfWarning::Kind;
    const std::vector<std::string> year = {"T01", "T02", "T03", "T04"};
    const struct
    {
        const char* name;
        std::string set;
        std::vector<EcfWarning> warnings;
    } cases[] = {
        {"quarterly",
         "ecf_forma_apuracao = 'T'",
         {{Kind::QuarterNotClosed, "", {"T01", "T02", "T03"}},
          {Kind::AccountNotMapped, "2.01.01.001", year},
          {Kind::AccountNotMapped, "2.02.02", year},
          {Kind::AccountNotMapped, "3.02.01", {"T01", "T03"}}}},
        {"annual",
         "ecf_forma_apuracao = 'A'",
         {{Kind::AccountNotMapped, "2.01.01.001", {"A00"}},
          {Kind::AccountNotMapped, "2.02.02", {"A00"}},
          {Kind::AccountNotMapped, "3.02.01", {"A00"}}}},
        {"without accounting blocks", "ecf_forma_tributacao = 6", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ClosingChoices choices(c.set);
        EXPECT_EQ(generateOutcome().warnings, c.warnings);
    }
}

// The chart holds every parent it names: an inactive synthetic account stays in it while its
// accounts are written, and an account under an orphan stays out with the orphan.
TEST_F(EcfBlocksJK, EveryParentTheChartNamesIsInTheChart)
{
    const struct
    {
        const char* name;
        std::string change;
        std::string undo;
        std::string kept; // a J050 line the case keeps; empty for none
    } cases[] = {
        {"an inactive synthetic parent",
         "update norva_fis.conta_contabil set ativa = 0 where codigo_conta_contabil = 1003",
         "update norva_fis.conta_contabil set ativa = 1 where codigo_conta_contabil = 1003",
         "|J050|01012022|01|S|3|1.01.01|1.01|DISPONÍVEL|"},
        {"an account under an orphan",
         "insert into norva_fis.conta_contabil (codigo_conta_contabil, codigo_empresa,"
         " classificacao, conta, descricao, sequencial_pai, grupo_contas, ativa) values (1098,"
         " 101, '1.02.01', 98, 'MÁQUINAS', 1006, 1, 1);"
         " insert into norva_fis.saldo_conta (codigo_conta_contabil, data, id_filial,"
         " total_debito, total_credito) values (1098, date '2022-03-01', null, 50, 0)",
         "delete from norva_fis.saldo_conta where codigo_conta_contabil = 1098;"
         " delete from norva_fis.conta_contabil where codigo_conta_contabil = 1098",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedSql change(c.change, c.undo);
        const auto chart = lines(validated(), {"J050"});
        std::vector<std::string> accounts;
        for (const auto& line : chart)
            accounts.push_back(fields(line).at(6));
        for (const auto& line : chart) {
            const std::string parent = fields(line).at(7);
            if (!parent.empty()) {
                EXPECT_NE(std::find(accounts.begin(), accounts.end(), parent), accounts.end())
                    << line;
            }
        }
        if (!c.kept.empty()) {
            EXPECT_NE(std::find(chart.begin(), chart.end(), c.kept), chart.end());
        }
        EXPECT_EQ(std::find(accounts.begin(), accounts.end(), "1.02.01"), accounts.end());
    }
}

// A form of taxation without accounting blocks leaves J and K empty, both saying so.
TEST_F(EcfBlocksJK, WritesEmptyBlocksForATaxationWithoutAccounting)
{
    for (const char* set :
         {"ecf_forma_tributacao = 6", "ecf_forma_tributacao = 5, ecf_tip_esc_pre = 'L'",
          "ecf_forma_tributacao = 8, ecf_tip_esc_pre = 'L'"}) {
        SCOPED_TRACE(set);
        const ClosingChoices choices(set);
        EXPECT_EQ(lines(validated(), {"J", "K"}),
                  (std::vector<std::string>{"|J001|1|", "|J990|2|", "|K001|1|", "|K990|2|"}));
    }
}

// The justification goes whole into no field: K915 and K935 take its first 500 characters,
// without the blanks around it; a justification of blanks is none.
TEST_F(EcfBlocksJK, JustifiesEveryBalanceWithTheFieldsShareOfTheText)
{
    const std::string text = "   " + std::string(498, 'J') + "FIM" + std::string(100, 'X') + " ";
    {
        const ClosingChoices choices("ecf_justiticativa_diferenca = '" + text + "'");
        const std::string kept = std::string(498, 'J') + "FI";
        EXPECT_EQ(
            lines(validated(), {"K915", "K935"}),
            (std::vector<std::string>{
                "|K915|A00|1.01.01.001||REGRA_COMPATIBILIDADE_K155_E155|||||||6000|D|3500,5|"
                "1500|8000,5|D|" +
                    kept + "|",
                "|K915|A00|1.01.01.002||REGRA_COMPATIBILIDADE_K155_E155|||||||2300|D|7500,"
                "25|800|9000,25|D|" +
                    kept + "|",
                "|K915|A00|2.01.01.001||REGRA_COMPATIBILIDADE_K155_E155|||||||500|C|0|600|"
                "1100|C|" +
                    kept + "|",
                "|K915|A00|2.02.01||REGRA_COMPATIBILIDADE_K155_E155|||||||10000|C|0|0|10000|"
                "C|" +
                    kept + "|",
                "|K915|A00|2.02.02||REGRA_COMPATIBILIDADE_K155_E155|||||||1800|C|0|8100,75|"
                "9900,75|C|" +
                    kept + "|",
                "|K935|A00|3.01.01||REGRA_COMPATIBILIDADE_K355_E355|||9500,75|C|" + kept + "|",
                "|K935|A00|3.02.01||REGRA_COMPATIBILIDADE_K355_E355|||1400|D|" + kept + "|",
            }));
    }
    const ClosingChoices blanks("ecf_justiticativa_diferenca = E'  \\r\\n  '");
    EXPECT_EQ(lines(validated(), {"K915", "K935"}), std::vector<std::string>{});
}

// The result balances agree with the patrimonial ones and with the ECD's: over the branch list
// only, an account once whatever its referential mappings, and only accounts the chart holds.
TEST_F(EcfBlocksJK, ResultBalancesFollowTheBranchListAndTheChart)
{
    const struct
    {
        const char* name;
        std::string change;
        std::string undo;
        std::vector<std::string> expected;
    } cases[] = {
        {"sales mapped twice in force",
         "insert into norva_fis.plano_contas_referencial (id_plano_contas_referencial, codigo,"
         " descricao, tipo, cod_instituicao_responsavel, data_inicio_validade) values (9901,"
         " '3.01.01.01.02', 'Venda de serviços', 'A', '10', date '2014-01-01');"
         " insert into norva_fis.conta_contabil_referencial (id_conta_contabil_referencial,"
         " codigo_conta_contabil, id_plano_contas_referencial, ano_fim) values (9901, 1016,"
         " 9901, null)",
         "delete from norva_fis.conta_contabil_referencial where id_conta_contabil_referencial"
         " = 9901; delete from norva_fis.plano_contas_referencial where"
         " id_plano_contas_referencial = 9901",
         {"|K155|1.01.01.002||2300|D|7500,25|800|9000,25|D|", "|K355|3.01.01||9500,75|C|",
          "|K355|3.02.01||1400|D|"}},
        {"branch 2 out of the branch list",
         "update norva_fis.filial set ativo = 0 where id_filial = 2",
         "update norva_fis.filial set ativo = 1 where id_filial = 2",
         // Bank without branch 2: 1800 opening, 2000.25 debits, 800 credits; sales without the
         // 4000 sold there.
         {"|K155|1.01.01.002||1800|D|2000,25|800|3000,25|D|", "|K355|3.01.01||5500,75|C|",
          "|K355|3.02.01||1400|D|"}},
        {"a result account without its parent",
         "insert into norva_fis.conta_contabil (codigo_conta_contabil, codigo_empresa,"
         " classificacao, conta, descricao, sequencial_pai, grupo_contas, ativa) values (1099,"
         " 101, '3.09.01', 99, 'ÓRFÃ', null, 4, 1);"
         " insert into norva_fis.lancamento_contabil (id_lancamento_contabil, codigo_empresa,"
         " data, sequencial_dia, origem, valor) values (3199, 101, date '2022-03-01', 1, 1, 50);"
         " insert into norva_fis.item_lancamento_contabil (id_item_lancamento,"
         " id_lancamento_contabil, codigo_conta_contabil, id_filial, tipo, valor) values"
         " (31991, 3199, 1099, null, 'D', 50), (31992, 3199, 1004, null, 'C', 50);"
         " insert into norva_fis.saldo_conta (codigo_conta_contabil, data, id_filial,"
         " total_debito, total_credito) values (1099, date '2022-03-01', null, 50, 0),"
         " (1004, date '2022-03-01', null, 0, 50)",
         "delete from norva_fis.saldo_conta where codigo_conta_contabil = 1099 or"
         " (codigo_conta_contabil = 1004 and data = date '2022-03-01');"
         " delete from norva_fis.lancamento_contabil where id_lancamento_contabil = 3199;"
         " delete from norva_fis.conta_contabil where codigo_conta_contabil = 1099",
         {"|K155|1.01.01.002||2300|D|7500,25|800|9000,25|D|", "|K355|3.01.01||9500,75|C|",
          "|K355|3.02.01||1400|D|"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedSql change(c.change, c.undo);
        const std::string text = validated();
        EXPECT_EQ(lines(text, {"K155|1.01.01.002", "K355"}), c.expected);
        EXPECT_EQ(text.find("3.09.01"), std::string::npos);
    }
}

} // namespace
} // namespace norva::ecf
