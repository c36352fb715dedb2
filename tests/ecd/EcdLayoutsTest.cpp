// The ECD in the layouts before 9, written by the one engine: the hand-made fixture's general
// journal compared byte for byte with the files worked out by hand, the registrations of
// branch companies, a failed writing that leaves everything as it was, what the structure
// validator says of each layout, and the command line picking the layout of a closing.
//
// The expected files (tests/fixtures/ecd/expected/G-layoutN.txt) were written from G.txt, the
// same book in layout 9, by applying by hand what each layout writes differently: 8 only its
// version here; 7 the 19 fields of 0000, the responsible entity in I051, the result groups in
// the balance sheet and the nine-field result statement of final balances; 6 and 5 also no
// extemporaneous entry, history or unposted named account, the older grouping rule, the
// balance sheet of the accounts flagged so and the result statement of the closing entry's
// accounts (5 without the explanatory-note fields); the line totals counted again.
// The layouts of 2012 to 2015 were written from G-layout5.txt: 4 with the opening of the company
// and the asked finality (an empty NIRE_SUBST after COD_HASH_SUB, IDENT_MF last, no
// IND_ESC_CONS), the responsible entity whole in I051 ("10") and the signatories of the fiscal
// year's set-up (the director, then the accountant, by name, ten fields); 3 as 4 without
// IDENT_MF and without the two last fields of J150; 1 as 3 with ten fields in 0000 ending in
// "0", no date of the fiscal year's end in I030, the one referential account its account names
// (the cash's), cost centres dated by their creation, J100 without the opening values and five
// signatory fields; the three I051 fewer taken off I990, 9999, the terms and the 9900 count.
#include "EcdGeneration.h"
#include "ProgramRun.h"

#include <fstream>
#include <optional>
#include <sstream>

using namespace norva::test::ecdgen;
using norva::db::Date;
using norva::ecd::EcdLayout;

namespace {

struct LayoutCase
{
    int layout;
    const char* expected; // under tests/fixtures/ecd/expected
};

void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << "layout " << c.layout;
}

const LayoutCase kLayouts[] = {
    {5, "G-layout5.txt"}, {6, "G-layout6.txt"}, {7, "G-layout7.txt"}, {8, "G-layout8.txt"},
    {4, "G-layout4.txt"}, {3, "G-layout3.txt"}, {1, "G-layout1.txt"},
};

norva::ecd::EcdOutcome generateIn(int layout, const norva::ecd::EcdParameters& p)
{
    norva::sped::NoProgress progress;
    return norva::ecd::EcdGenerator(db(), *EcdLayout::byNumber(layout)).generate(p, progress);
}

// The first line that differs, both ways; empty when the bytes are the same.
std::string firstDifference(const std::string& expected, const std::string& got)
{
    if (expected == got)
        return {};
    const EcdFile want{expected, norva::sped::fromWindows1252(expected)};
    const EcdFile have{got, norva::sped::fromWindows1252(got)};
    const auto a = want.lines();
    const auto b = have.lines();
    std::ostringstream out;
    out << "expected " << a.size() << " lines, got " << b.size() << "\n";
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string w = i < a.size() ? a[i] : "<no line>";
        const std::string h = i < b.size() ? b[i] : "<no line>";
        if (w != h)
            return out.str() + "first difference at line " + std::to_string(i + 1) +
                   ":\n  expected: " + w + "\n  got:      " + h;
    }
    return out.str() + "same lines, different bytes";
}

class EcdLayoutsTest : public ::testing::TestWithParam<LayoutCase>
{
protected:
    static void SetUpTestSuite() { fixture::loadEcdFixture(db()); }
};

TEST_P(EcdLayoutsTest, WritesTheGeneralJournalWorkedOutByHandForTheLayout)
{
    const LayoutCase& c = GetParam();
    TempFolder folder;
    const auto p = bookParameters(folder);
    const auto outcome = generateIn(c.layout, p);

    const std::string expected = fixture::readFileBytes(fixture::expectedFile(c.expected));
    const std::string got = fixture::readFileBytes(p.target);
    const std::string difference = firstDifference(expected, got);
    EXPECT_TRUE(difference.empty()) << difference;
    EXPECT_TRUE(outcome.totalsFilled);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"ECD.txt"});

    // Checked against its own layout's tables: clean but for the orphan account's months, and
    // in the layouts that leave out the items of an entry without a standard history, that
    // entry.
    // The layouts without official tables say so once, at I010.
    std::vector<std::pair<long long, std::string>> others;
    if (c.layout <= 4)
        others.emplace_back(8, "Leiaute \"" + std::to_string(c.layout) +
                                   ".00\" da ECD sem tabelas oficiais: conferidos os registros, a "
                                   "hierarquia, as quantidades, os totais, os saldos e o plano "
                                   "de contas; as listas de campos e os códigos das tabelas "
                                   "oficiais não foram conferidos.");
    if (c.layout <= 6) {
        const long long entry = c.layout == 1 ? 138 : 141;
        others.emplace_back(entry, "O lançamento \"3103\" vale 1500,00 (I200) e os débitos das "
                                   "suas partidas (I250) somam 0,00.");
        others.emplace_back(entry, "O lançamento \"3103\" vale 1500,00 (I200) e os créditos "
                                   "das suas partidas (I250) somam 0,00.");
    }
    EXPECT_EQ(problemsOf(p.target), withOrphanImbalance(p.target, others));
}

INSTANTIATE_TEST_SUITE_P(EarlierLayouts, EcdLayoutsTest, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<LayoutCase>& test) {
                             return "Layout" + std::to_string(test.param.layout);
                         });

class EcdLayoutRulesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { fixture::loadEcdFixture(db()); }
};

// Up to layout 8 the registrations are those of the company of each selected branch, one line
// per branch; layout 9 takes the companies sharing a branch's CNPJ and merges repeats. A third
// branch of the same company as branch 1, and a company of branch 1's CNPJ with a registration
// of its own, tell them apart.
TEST_F(EcdLayoutRulesTest, OtherRegistrationsFollowTheLayout)
{
    const ScopedSql sameCnpj(
        "insert into norva_fis.empresa (codigo_empresa, razao_social, cgc, inscricao_estadual,"
        " uf, id_pais, forma_escrituracao_sped, empresa_grande_porte)"
        " select 104, 'NORVA FIXTURE DEPOSITO', cgc, '555.666.777', 'RJ', id_pais, 'G', 0"
        "   from norva_fis.empresa where codigo_empresa = 102",
        "delete from norva_fis.empresa where codigo_empresa = 104");
    const ScopedSql thirdBranch(
        "insert into norva_fis.filial (id_filial, codigo_empresa, codigo_empresa_filial,"
        " codigo_filial, coligada, ativo) values (3, 101, 102, 3, 0, 1)",
        "delete from norva_fis.filial where id_filial = 3");
    const struct
    {
        int layout;
        std::vector<std::string> lines;
    } cases[] = {
        {8,
         {"|0007|RJ|77654321|", "|0007|SP|123456789110|", "|0007|SP|123456789111|",
          "|0007|SP|123456789111|"}},
        {5,
         {"|0007|RJ|77654321|", "|0007|SP|123456789110|", "|0007|SP|123456789111|",
          "|0007|SP|123456789111|"}},
        {9,
         {"|0007|RJ|555666777|", "|0007|RJ|77654321|", "|0007|SP|123456789110|",
          "|0007|SP|123456789111|"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("layout " + std::to_string(c.layout));
        TempFolder folder;
        auto p = bookParameters(folder);
        p.branchLines = {"0", "1", "2", "3"};
        generateIn(c.layout, p);
        EXPECT_EQ(EcdFile::read(p.target).records("0007"), c.lines);
    }
}

// Every layout writes under a temporary name: a writing that stops leaves the target as it
// was and keeps nothing in the closing.
TEST_F(EcdLayoutRulesTest, AFailedWritingLeavesTheTargetAndTheClosingUntouched)
{
    const ClosingCopy closing(fixture::kClosing2022, 99201, "ecd_arquivo_gerado = 'ANTERIOR'");
    for (const int layout : {1, 3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE("layout " + std::to_string(layout));
        TempFolder folder;
        auto p = bookParameters(folder);
        p.closingId = closing.id();
        p.storeInClosing = true;
        p.order = "12a"; // no whole number: the opening term stops the writing
        {
            std::ofstream old(p.target, std::ios::binary);
            old << "arquivo anterior";
        }
        EXPECT_THROW(generateIn(layout, p), norva::ecd::EcdGenerationError);
        EXPECT_EQ(fixture::readFileBytes(p.target), "arquivo anterior");
        EXPECT_EQ(db().exec("select ecd_arquivo_gerado from norva_fis.apuracao_contabil"
                            " where id_apuracao_contabil = $1::bigint",
                            {std::to_string(closing.id())})
                      .text(0, 0),
                  "ANTERIOR");
    }
}

// The validator reads the layout from I010 and checks the file against that layout's tables:
// a file declaring another layout than the one its records follow is refused.
TEST_F(EcdLayoutRulesTest, TheValidatorChecksTheFieldsOfTheDeclaredLayout)
{
    const struct
    {
        int written;
        const char* declared;
        std::string firstProblem;
    } cases[] = {
        {7, "9.00", "line 1: O registro 0000 tem 19 campos e o leiaute pede 22."},
        {8, "7.00", "line 1: O registro 0000 tem 22 campos e o leiaute pede 19."},
        {6, "8.00", "line 1: O registro 0000 tem 19 campos e o leiaute pede 22."},
        {5, "6.00", ""},
        {9, "2.00",
         "line 8: Leiaute \"2.00\" da ECD não suportado: o validador conhece os leiautes "
         "1.00 e 3.00 a 9.00."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.written) + " declared as " + c.declared);
        TempFolder folder;
        const auto p = bookParameters(folder);
        generateIn(c.written, p);
        std::string bytes = fixture::readFileBytes(p.target);
        const std::string version = "|I010|G|" + std::to_string(c.written) + ".00|";
        bytes.replace(bytes.find(version), version.size(),
                      std::string("|I010|G|") + c.declared + "|");
        {
            std::ofstream out(p.target, std::ios::binary | std::ios::trunc);
            out << bytes;
        }
        const std::string problems = problemsOf(p.target);
        if (c.firstProblem.empty()) {
            // Layout 5's J100 and J150 lack the note field layout 6 asks for.
            EXPECT_NE(problems.find("O registro J100 tem 8 campos e o leiaute pede 9."),
                      std::string::npos)
                << problems;
            EXPECT_NE(problems.find("O registro J150 tem 7 campos e o leiaute pede 8."),
                      std::string::npos)
                << problems;
        } else {
            EXPECT_EQ(problems.substr(0, problems.find('\n')), c.firstProblem) << problems;
        }
    }
}

// The command line writes a closing in the layout of its period, or in the one asked for; a
// period of a layout it does not write is refused.
TEST_F(EcdLayoutRulesTest, TheCommandLinePicksTheLayoutOfTheClosingsPeriod)
{
    const struct
    {
        const char* period; // the closing copy's dates
        const char* option;
        int status;
        const char* versionOrError;
    } cases[] = {
        {"2019", "", 0, "|I010|G|8.00|"},
        {"2016", "", 0, "|I010|G|5.00|"},
        {"2019", " --layout 6", 0, "|I010|G|6.00|"},
        {"2022", " --layout 7", 0, "|I010|G|7.00|"},
        {"2013", "", 1,
         "apuracao: a apuração contábil 99202 é do leiaute 2.00 da ECD, que este programa não "
         "gera (gera os leiautes 1.00 e 3.00 a 9.00)\n"},
        {"2012", "", 0, "|I010|G|1.00|"},
        {"2022", " --layout 4", 0, "|I010|G|4.00|"},
        {"2022", " --layout 3", 0, "|I010|G|3.00|"},
        // No set-up of the fiscal year 2015: layout 4 wants its accountant.
        {"2015", "", 1,
         "apuracao: É necessário informar o nome do Contador no Cadastro de Configuração do "
         "Exercício Contábil ou o período de configuração do exercício não é mesmo da geração "
         "do arquivo, para a Empresa101!\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.period) + c.option);
        const std::string year = c.period;
        const ClosingCopy closing(fixture::kClosing2022, 99202,
                                  "data_inicial = date '" + year + "-01-01', data_final = date '" +
                                      year + "-12-31'");
        TempFolder folder;
        const std::string target = folder.file("ECD.txt");
        const std::string errors = folder.file("errors.txt");
        const auto run = norva::test::runProgram(
            "{ " + std::string(APURACAO_PROGRAM) + " --database " +
            norva::test::shellQuoted(norva::test::TestDatabase::instance().url()) +
            " ecd --closing 99202 --output " + norva::test::shellQuoted(target) + c.option + " 2>" +
            norva::test::shellQuoted(errors) + "; }");
        EXPECT_EQ(run.status, c.status) << run.output << fixture::readFileBytes(errors);
        if (c.status == 0)
            EXPECT_EQ(EcdFile::read(target).single("I010"), c.versionOrError);
        else
            EXPECT_EQ(fixture::readFileBytes(errors), c.versionOrError);
    }
}

// Before anything is written, the layouts of 2012 to 2015 want the fiscal year's set-up to name
// the accountant: layout 1 only for a summary book, 3 and 4 always; and only layout 1 takes a
// period before 2014.
TEST_F(EcdLayoutRulesTest, TheOlderLayoutsCheckTheAccountantAndThePeriodBeforeWriting)
{
    using norva::ecd::EcdReason;
    const struct
    {
        const char* name;
        int layout;
        const char* form;     // the company's book form
        bool accountantNamed; // in the set-up of 2022
        const char* period;   // the closing's year
        std::optional<EcdReason> refusal;
    } cases[] = {
        {"layout 1, general journal, no accountant", 1, "G", false, "2022", std::nullopt},
        {"layout 1, summary book, no accountant", 1, "R", false, "2022",
         EcdReason::AccountantMissing},
        {"layout 1, balance-sheet book, no accountant", 1, "B", false, "2022",
         EcdReason::AccountantMissing},
        {"layout 1, summary book, accountant named", 1, "R", true, "2022", std::nullopt},
        {"layout 1 before 2014, no set-up", 1, "G", true, "2012", std::nullopt},
        {"layout 3, general journal, no accountant", 3, "G", false, "2022",
         EcdReason::AccountantMissingForPeriod},
        {"layout 4, no set-up of the period", 4, "G", true, "2023",
         EcdReason::AccountantMissingForPeriod},
        {"layout 4, accountant named", 4, "G", true, "2022", std::nullopt},
        {"layout 3 before 2014", 3, "G", true, "2013", EcdReason::PeriodNotAllowed},
        {"layout 4 before 2014", 4, "G", true, "2012", EcdReason::PeriodNotAllowed},
        {"layout 5, no accountant", 5, "G", false, "2022", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string year = c.period;
        const ClosingCopy closing(fixture::kClosing2022, 99203,
                                  "data_inicial = date '" + year + "-01-01', data_final = date '" +
                                      year + "-12-31'");
        const ScopedSql setUp(
            "update norva_fis.configuracao_exercicio set contador_nome = " +
                std::string(c.accountantNamed ? "contador_nome" : "null") +
                " where id_configuracao_exercicio = 9122",
            "update norva_fis.configuracao_exercicio set contador_nome = 'Maria da Silva'"
            " where id_configuracao_exercicio = 9122");
        const ScopedSql form("update norva_fis.empresa set forma_escrituracao_sped = '" +
                                 std::string(c.form) + "' where codigo_empresa = 101",
                             "update norva_fis.empresa set forma_escrituracao_sped = 'G'"
                             " where codigo_empresa = 101");
        TempFolder folder;
        auto p = bookParameters(folder);
        p.closingId = closing.id();
        p.initialDate = Date(std::stoi(year), 1, 1);
        p.finalDate = Date(std::stoi(year), 12, 31);
        p.natures[0] = true; // a summary book needs a nature
        std::optional<EcdReason> refused;
        try {
            generateIn(c.layout, p);
        } catch (const norva::ecd::EcdCheckFailure& failure) {
            refused = failure.reason();
            EXPECT_EQ(failure.value(),
                      failure.reason() == EcdReason::PeriodNotAllowed ? "" : "101");
        }
        EXPECT_EQ(refused, c.refusal);
        // A refusal writes nothing; a run that passed the checks wrote its file.
        EXPECT_EQ(folder.names(),
                  c.refusal ? std::vector<std::string>{} : std::vector<std::string>{"ECD.txt"});
    }
}

// Layouts 3 and 4 state the finality asked for, the replaced book's hash as typed, and the
// company's registration number as the replaced one only for a substitute with a change of
// NIRE.
TEST_F(EcdLayoutRulesTest, TheFinalityAskedForDecidesTheReplacedRegistration)
{
    const struct
    {
        int layout;
        int finality;
        const char* hash;
        std::string opening;
    } cases[] = {
        {3, 3, "ABC123",
         "|0000|LECD|01012022|31122022|NORVA FIXTURE COMÉRCIO LTDA|12345678000195|SP|"
         "123456789110|3509502|40302010| |0|1|3|ABC123|35212345678|0|0||"},
        {4, 3, "",
         "|0000|LECD|01012022|31122022|NORVA FIXTURE COMÉRCIO LTDA|12345678000195|SP|"
         "123456789110|3509502|40302010| |0|1|3||35212345678|0|0||N|"},
        {4, 2, "ABC123",
         "|0000|LECD|01012022|31122022|NORVA FIXTURE COMÉRCIO LTDA|12345678000195|SP|"
         "123456789110|3509502|40302010| |0|1|2|ABC123||0|0||N|"},
        {4, 1, "",
         "|0000|LECD|01012022|31122022|NORVA FIXTURE COMÉRCIO LTDA|12345678000195|SP|"
         "123456789110|3509502|40302010| |0|1|1|||0|0||N|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("layout " + std::to_string(c.layout) + ", finality " +
                     std::to_string(c.finality));
        TempFolder folder;
        auto p = bookParameters(folder);
        p.finality = c.finality;
        p.replacedHash = c.hash;
        generateIn(c.layout, p);
        EXPECT_EQ(EcdFile::read(p.target).single("0000"), c.opening);
    }
}

// The layouts without official tables are still held to their registers, hierarchy, counts,
// block totals and balance rules; only their field lists go unchecked.
TEST_F(EcdLayoutRulesTest, TheValidatorChecksTheOlderLayoutsButTheirFieldLists)
{
    const struct
    {
        int layout;
        const char* from;
        const char* to;
        const char* problem; // empty: nothing but the remark
    } cases[] = {
        {4, "|J990|20|", "|J990|21|", "O registro J990 informa 21 linhas e o bloco J tem 20."},
        {3, "|9900|J100|12|", "|9900|J100|11|",
         "O registro 9900 informa 11 linhas do registro \"J100\" e o arquivo tem 12."},
        {1, "|J150|3.02.01|3|ALUGUEL|1400|D|", "|J150|3.02.01|3|ALUGUEL|1400|D|X|", ""},
        {4, "|I155|3.02.01||800|D|0|0|800|D|", "|I155|3.02.01||800|D|0|0|900|D|",
         "O saldo final 900,00 D da conta \"3.02.01\" (I155) não confere: saldo inicial 800,00 D + "
         "débitos 0,00 - créditos 0,00 = 800,00 D."},
        {3, "|I001|0|", "|I001|0|\r\n|J005|01012022|31122022|1| |",
         "O bloco J deve começar pelo registro J001."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.layout) + ": " + c.to);
        TempFolder folder;
        const auto p = bookParameters(folder);
        generateIn(c.layout, p);
        std::string bytes = fixture::readFileBytes(p.target);
        ASSERT_NE(bytes.find(c.from), std::string::npos);
        bytes.replace(bytes.find(c.from), std::string(c.from).size(), c.to);
        {
            std::ofstream out(p.target, std::ios::binary | std::ios::trunc);
            out << bytes;
        }
        const auto problems = norva::sped::validateFile(p.target);
        std::string listed;
        bool faults = false;
        int remarks = 0;
        for (const auto& problem : problems) {
            listed += problem.message + "\n";
            faults = faults || !problem.remark;
            remarks += problem.remark ? 1 : 0;
        }
        EXPECT_EQ(remarks, 1) << listed;
        if (*c.problem == '\0') {
            EXPECT_EQ(listed.find("campos e o leiaute pede"), std::string::npos) << listed;
        } else {
            EXPECT_TRUE(faults) << listed;
            EXPECT_NE(listed.find(c.problem), std::string::npos) << listed;
        }
    }
}

} // namespace
