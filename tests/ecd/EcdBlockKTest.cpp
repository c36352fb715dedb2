// Block K of the ECD on variants of the holding's consolidated closing that its golden file does
// not show: a consolidated closing without consolidated companies, and eliminated values that
// meet on one account.
#include "EcdGeneration.h"

namespace {

using namespace norva::test::ecdgen;
using norva::ecd::EcdParameters;

class EcdBlockKTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { fixture::loadEcdFixture(db()); }

    static EcdFile generateHolding(const TempFolder& folder, long long closing)
    {
        EcdParameters p = bookParameters(folder);
        p.company = fixture::kHolding;
        p.closingId = closing;
        p.branchLines = {"0"};
        generate(p);
        return EcdFile::read(p.target);
    }
};

// The registers of block K in file order, each once.
std::vector<std::string> blockK(const EcdFile& file)
{
    std::vector<std::string> registers;
    for (const auto& reg : file.registers())
        if (reg.front() == 'K' &&
            std::find(registers.begin(), registers.end(), reg) == registers.end())
            registers.push_back(reg);
    return registers;
}

long long linesOfBlockK(const EcdFile& file)
{
    long long lines = 0;
    for (const auto& reg : file.registers())
        lines += reg.front() == 'K' ? 1 : 0;
    return lines;
}

TEST_F(EcdBlockKTest, ConsolidatedClosingWithoutConsolidatedCompanies)
{
    // The holding's closing, consolidated, with no company, mapping or eliminated value.
    const ClosingCopy closing(fixture::kConsolidatedClosing2022, 9341, "");
    TempFolder folder;
    const EcdFile file = generateHolding(folder, closing.id());

    EXPECT_EQ(fieldsOf(file.single("0000")).at(19), "S");
    EXPECT_EQ(file.single("K001"), "|K001|1|");
    EXPECT_EQ(file.single("K030"), "|K030|01012022|31122022|");
    EXPECT_EQ(blockK(file),
              (std::vector<std::string>{"K001", "K030", "K200", "K210", "K300", "K990"}));
    // Each analytic account stands for itself alone.
    EXPECT_EQ(
        file.records("K210"),
        (std::vector<std::string>{"|K210|201|1.01.01|", "|K210|201|1.02.01|", "|K210|201|2.01.01|",
                                  "|K210|201|2.01.02|", "|K210|201|3.01|"}));
    // Own balances only; accounts whose balance is 0 and that no elimination points at are
    // left out (1.01.02, 2.01.03, 3.01).
    EXPECT_EQ(file.records("K300"),
              (std::vector<std::string>{"|K300|1.01.01|10300,00|D|0,00|D|10300,00|D|",
                                        "|K300|1.02.01|10000,00|D|0,00|D|10000,00|D|",
                                        "|K300|2.01.01|20000,00|C|0,00|D|20000,00|C|",
                                        "|K300|2.01.02|300,00|C|0,00|D|300,00|C|"}));
    EXPECT_EQ(file.single("K990"), "|K990|" + std::to_string(linesOfBlockK(file)) + "|");
    EXPECT_EQ(file.count9900("K100"), 0);
    EXPECT_EQ(file.count9900("K990"), 1);
    // A consolidated book lists its consolidated companies: without them K100, required in a
    // general journal, is missing (under K030).
    const auto lines = file.lines();
    const auto k030 = std::find(lines.begin(), lines.end(), "|K030|01012022|31122022|");
    EXPECT_EQ(problemsOf(folder.file("ECD.txt")),
              "line " + std::to_string(k030 - lines.begin() + 1) +
                  ": Falta o registro K100, obrigatório na escrituração de forma G (Livro "
                  "Diário).\n");
}

TEST_F(EcdBlockKTest, EliminatedValuesOfOneAccountCountItsBalanceOnce)
{
    // The holding's consolidation again, with two debit eliminations on the investment (from
    // two participants) and a credit one on the capital.
    const ClosingCopy closing(fixture::kConsolidatedClosing2022, 9342, "");
    db().exec(R"(
insert into norva_fis.ecd_empresa_consolidada (id_ecd_empresa_consolidada, id_apuracao_contabil,
       codigo_empresa, data_inicial, data_final, participacao, percentual_consolidacao)
select id_ecd_empresa_consolidada + 140, 9342, codigo_empresa, data_inicial, data_final,
       participacao, percentual_consolidacao
  from norva_fis.ecd_empresa_consolidada where id_apuracao_contabil = 9202;
insert into norva_fis.ecd_conta_consolidada (id_ecd_conta_consolidada, id_apuracao_contabil,
       codigo_conta_contabil, codigo_empresa, conta_consolidada)
select id_ecd_conta_consolidada + 140, 9342, codigo_conta_contabil, codigo_empresa,
       conta_consolidada
  from norva_fis.ecd_conta_consolidada where id_apuracao_contabil = 9202;
insert into norva_fis.ecd_valor_eliminado (id_ecd_valor_eliminado, id_apuracao_contabil,
       codigo_conta_contabil, empresa_participante, contra_partida, valor, tipo) values
    (9341, 9342, 2006, 101, 2011, 8000.00, 'D'),
    (9342, 9342, 2006, 201, 2010,  500.00, 'D'),
    (9343, 9342, 2009, 101, 2011, 2000.00, 'C');)");
    TempFolder folder;
    const EcdFile file = generateHolding(folder, closing.id());

    std::vector<std::string> consolidated;
    for (const auto& line : file.lines())
        if (line.rfind("|K3", 0) == 0)
            consolidated.push_back(line);
    EXPECT_EQ(consolidated, (std::vector<std::string>{
                                "|K300|1.01.01|10300,00|D|0,00|D|10300,00|D|",
                                "|K300|1.01.02|9000,25|D|0,00|D|9000,25|D|",
                                // 10000 once, less 8000 + 500 eliminated.
                                "|K300|1.02.01|10000,00|D|8500,00|D|1500,00|D|",
                                "|K310|201|8000,00|D|",
                                "|K315|101|2.01.03|8000,00|C|",
                                "|K310|201|500,00|D|",
                                "|K315|201|2.01.02|500,00|C|",
                                // 20000 own and 10000 mapped, credit; 2000 of it eliminated.
                                "|K300|2.01.01|30000,00|C|2000,00|C|28000,00|C|",
                                "|K310|201|2000,00|C|",
                                "|K315|101|2.01.03|2000,00|D|",
                                "|K300|2.01.02|300,00|C|0,00|D|300,00|C|",
                                // Zero, but the counterpart of eliminations.
                                "|K300|2.01.03|0,00|D|0,00|D|0,00|D|",
                            }));
    EXPECT_EQ(file.single("K001"), "|K001|0|");
    EXPECT_EQ(file.records("K100").size(), 2u);
    EXPECT_EQ(file.single("K990"), "|K990|" + std::to_string(linesOfBlockK(file)) + "|");
    EXPECT_EQ(problemsOf(folder.file("ECD.txt")), "");
}

} // namespace
