// Block M of the ECF (the electronic LALUR and LACS) on the hand-made fixture: the periods of
// a closing that covers part of a year, what the closing's taxation lets the block hold, and
// the Part B faults that stop a generation before anything is written. The whole block of
// closing 9301 is in the expected file of EcfGeneratorTest.
#include "EcfGeneration.h"
#include "ecf/EcfMessages.h"
#include "sped/Validator.h"

#include <sstream>

namespace ecf = norva::ecf;
namespace sped = norva::sped;
using namespace norva::test::ecfgen;

namespace {

class EcfBlockM : public testing::Test
{
protected:
    static void SetUpTestSuite() { loadFixture(); }

    // The block M lines of the closing's file, which the structure check finds clean.
    static std::vector<std::string> blockM(long long closing)
    {
        const TempFolder folder;
        const auto outcome = generate(parameters(closing, kIndustry, folder));
        std::ostringstream problems;
        for (const auto& problem : sped::validateFile(outcome.target))
            problems << problem.line << ": " << problem.message << "\n";
        EXPECT_EQ(problems.str(), "");
        std::vector<std::string> found;
        for (const auto& line : fileLines(outcome.target)) {
            if (line.starts_with("|M"))
                found.push_back(line);
        }
        return found;
    }
};

std::vector<std::string> withPrefix(const std::vector<std::string>& lines,
                                    const std::vector<std::string>& prefixes)
{
    std::vector<std::string> found;
    for (const auto& line : lines) {
        for (const auto& prefix : prefixes) {
            if (line.starts_with("|" + prefix + "|")) {
                found.push_back(line);
                break;
            }
        }
    }
    return found;
}

const std::string kProfit = "|M300|2|Lucro líquido antes do IRPJ|L|4|100||";

// A special situation from 15 February to 30 September: the periods lie within those dates,
// the first and the last clipped, and the book's rows stored for a calendar quarter are
// written under that quarter as clipped; a quarter the closing does not reach is not written,
// nor its rows. An annual computation writes its rows once, under the year (A00), though the
// last monthly balance sheet has the same dates.
TEST_F(EcfBlockM, ThePeriodsLieWithinTheClosingsDates)
{
    const struct
    {
        const char* set;
        const char* rows; // the copy's LALUR rows of line 2: (first day, last day, value)
        std::vector<std::string> expected;
    } cases[] = {
        {"ecf_forma_apuracao = 'T'",
         "('2022-01-01', '2022-03-31', 100), ('2022-10-01', '2022-12-31', 400)",
         {"|M030|15022022|31032022|T01|", kProfit, "|M030|01042022|30062022|T02|",
          "|M030|01072022|30092022|T03|"}},
        {"ecf_forma_apuracao = 'A', ecf_mes_bal_red = 'B'",
         "('2022-02-15', '2022-09-30', 100)",
         {"|M030|15022022|30092022|A00|", kProfit, "|M030|15022022|28022022|A02|",
          "|M030|15022022|31032022|A03|", "|M030|15022022|30042022|A04|",
          "|M030|15022022|31052022|A05|", "|M030|15022022|30062022|A06|",
          "|M030|15022022|31072022|A07|", "|M030|15022022|31082022|A08|",
          "|M030|15022022|30092022|A09|"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        const ClosingCopy copy(kIndustry2022, 9390,
                               std::string("data_inicial = date '2022-02-15',"
                                           " data_final = date '2022-09-30',"
                                           " ecf_forma_trib_per = 'R', ") +
                                   c.set);
        db().exec("insert into norva_fis.apuracao_lalur (id_apuracao_lalur, id_apuracao_contabil,"
                  " data_inicial, data_final, id_tipo_lancamento_lalur, valor)"
                  " select 9390 + row_number() over (), 9390, d::date, f::date, 9302, v"
                  "   from (values " +
                  std::string(c.rows) + ") r (d, f, v)");
        EXPECT_EQ(withPrefix(blockM(copy.id()), {"M030", "M300", "M350"}), c.expected);
    }
}

// The book's lines are written only for periods taxed on real profit or its estimate, the
// periods only for quarters taxed on real profit, and nothing but the frame off real profit;
// the opening line says whether any record follows it.
TEST_F(EcfBlockM, HoldsWhatTheTaxationAsks)
{
    const std::vector<std::string> accounts = {
        "|M010|AD-01|Provisões temporárias a excluir|31122022|301000|31122027|I|0|C||",
        "|M010|PF-01|Prejuízo fiscal a compensar|31122021|201000||I|1200|D||",
        "|M010|BN-01|Base negativa da CSLL a compensar|31122020|202000||C|800,5|D|"
        "22333444000105|"};
    std::vector<std::string> annualWithoutBook = {"|M001|0|"};
    annualWithoutBook.insert(annualWithoutBook.end(), accounts.begin(), accounts.end());
    annualWithoutBook.push_back("|M030|01012022|31122022|A00|");
    annualWithoutBook.push_back("|M990|6|");
    std::vector<std::string> quarterlyPresumed = {"|M001|0|"};
    quarterlyPresumed.insert(quarterlyPresumed.end(), accounts.begin(), accounts.end());
    quarterlyPresumed.push_back("|M990|5|");

    const struct
    {
        const char* set;
        std::vector<std::string> expected;
    } cases[] = {
        {"ecf_forma_trib_per = 'P', ecf_mes_bal_red = 'E'", annualWithoutBook},
        {"ecf_forma_apuracao = 'T', ecf_forma_trib_per = 'P'", quarterlyPresumed},
        {"ecf_forma_tributacao = 5, ecf_forma_trib_per = 'P'", {"|M001|1|", "|M990|2|"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        const ScopedSql choices(std::string("update norva_fis.apuracao_contabil set ") + c.set +
                                    " where id_apuracao_contabil = 9301",
                                "update norva_fis.apuracao_contabil set ecf_forma_apuracao = 'A',"
                                " ecf_forma_tributacao = 1, ecf_forma_trib_per = 'R',"
                                " ecf_mes_bal_red = 'B' where id_apuracao_contabil = 9301");
        EXPECT_EQ(blockM(kIndustry2022), c.expected);
    }
}

struct PartBFault
{
    const char* name;
    const char* change;
    const char* undo;
    ecf::EcfReason reason;
    const char* message;
};

void PrintTo(const PartBFault& c, std::ostream* out)
{
    *out << c.name;
}

class EcfPartBFaults : public EcfBlockM, public testing::WithParamInterface<PartBFault>
{
};

// The M010 of an account needs its standard code, and a line's Part B entries must be on the
// closing's accounts of that line's tax: otherwise the official program refuses the file, so
// nothing is written and the user is told which account to mend.
TEST_P(EcfPartBFaults, StopTheGenerationBeforeAnythingIsWritten)
{
    const PartBFault& c = GetParam();
    const ScopedSql fault(c.change, c.undo);
    const TempFolder folder;
    try {
        generate(parameters(kIndustry2022, kIndustry, folder));
        ADD_FAILURE() << "the generation went through";
    } catch (const ecf::EcfError& error) {
        EXPECT_EQ(error.reason(), c.reason);
        EXPECT_EQ(ecf::EcfMessages::reason(error).toStdString(), c.message);
    }
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

INSTANTIATE_TEST_SUITE_P(
    Accounts, EcfPartBFaults,
    testing::Values(
        PartBFault{"AccountWithoutStandardCode",
                   "update norva_fis.apuracao_lalur_contas_parteb"
                   " set id_apuracao_lalur_tabela_rfb = null where id_lalur_contas_parteb = 9322",
                   "update norva_fis.apuracao_lalur_contas_parteb"
                   " set id_apuracao_lalur_tabela_rfb = 9303 where id_lalur_contas_parteb = 9322",
                   ecf::EcfReason::PartBStandardCodeMissing,
                   "A conta da Parte B AD-01 da Apuração Contábil 9301 não tem o código da "
                   "tabela padrão da Parte B, obrigatório no registro M010. Por favor, "
                   "informe-o."},
        PartBFault{"LalurEntryOnALacsAccount",
                   "update norva_fis.apuracao_lalur_lanc_parteb set id_apuracao_lalur_c_parteb ="
                   " 9323 where id_apuracao_lalur_lanc_parteb = 9352",
                   "update norva_fis.apuracao_lalur_lanc_parteb set id_apuracao_lalur_c_parteb ="
                   " 9321 where id_apuracao_lalur_lanc_parteb = 9352",
                   ecf::EcfReason::PartBAccountNotLalur,
                   "Uma linha do e-Lalur da Apuração Contábil 9301 tem lançamento na conta da "
                   "Parte B BN-01, que não é conta do e-Lalur (IRPJ) dessa apuração. Por favor, "
                   "verifique!"},
        // An account without a tax is of the income tax.
        PartBFault{"LacsEntryOnAnAccountWithoutTax",
                   "update norva_fis.apuracao_lacs_lanc_parteb set id_apuracao_lacs_contas_parteb"
                   " = 9322 where id_apuracao_lacs_lanc_parteb = 9361",
                   "update norva_fis.apuracao_lacs_lanc_parteb set id_apuracao_lacs_contas_parteb"
                   " = 9323 where id_apuracao_lacs_lanc_parteb = 9361",
                   ecf::EcfReason::PartBAccountNotLacs,
                   "Uma linha do e-Lacs da Apuração Contábil 9301 tem lançamento na conta da "
                   "Parte B AD-01, que não é conta do e-Lacs (CSLL) dessa apuração. Por favor, "
                   "verifique!"},
        PartBFault{"EntryOnAnotherClosingsAccount",
                   "insert into norva_fis.apuracao_lalur_contas_parteb (id_lalur_contas_parteb,"
                   " id_apuracao_contabil, codigo_conta, descricao, id_apuracao_lalur_tabela_rfb,"
                   " tipo_tributo) values (9324, 9302, 'PF-02', 'Outra apuração', 9301, 'I');"
                   " update norva_fis.apuracao_lalur_lanc_parteb set id_apuracao_lalur_c_parteb ="
                   " 9324 where id_apuracao_lalur_lanc_parteb = 9352",
                   "update norva_fis.apuracao_lalur_lanc_parteb set id_apuracao_lalur_c_parteb ="
                   " 9321 where id_apuracao_lalur_lanc_parteb = 9352; delete from"
                   " norva_fis.apuracao_lalur_contas_parteb where id_lalur_contas_parteb = 9324",
                   ecf::EcfReason::PartBAccountNotLalur,
                   "Uma linha do e-Lalur da Apuração Contábil 9301 tem lançamento na conta da "
                   "Parte B PF-02, que não é conta do e-Lalur (IRPJ) dessa apuração. Por favor, "
                   "verifique!"}),
    [](const auto& tested) { return std::string(tested.param.name); });

} // namespace
