// Edge cases of the ECD engine around the file as a whole: the months of the balances, the
// checks made before anything is written and their order, errors while writing, a second
// generation, characters the code page cannot hold, bars inside texts, and items in accounts
// the file leaves out. The whole-file contents of the usual
// books are proven by EcdGoldenFilesTest; these cases start from the same fixture.
#include "EcdGeneration.h"
#include "ProgramRun.h"
#include "ecd/engine/LeftOutItems.h"
#include "ecd/engine/MonthList.h"
#include "sped/GenerationLock.h"

#include <fstream>
#include <memory>

namespace {

using namespace norva::test::ecdgen;
using norva::db::Date;
using norva::ecd::EcdCheckFailure;
using norva::ecd::EcdGenerationError;
using norva::ecd::EcdParameters;
using norva::ecd::EcdReason;
using Kind = EcdCheckFailure::Kind;
using Field = EcdCheckFailure::Field;

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string goldenG()
{
    return fixture::readFileBytes(fixture::expectedFile("G.txt"));
}

class EcdEngineTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { fixture::loadEcdFixture(db()); }
};

// ---------------------------------------------------------------------------------------------
// Months of the balances (I150)

struct MonthsCase
{
    const char* name;
    Date initial;
    Date final;
    std::vector<std::pair<Date, Date>> months;
};

void PrintTo(const MonthsCase& c, std::ostream* out)
{
    *out << c.name;
}

std::vector<std::pair<Date, Date>> wholeYear(int year, int fromMonth)
{
    std::vector<std::pair<Date, Date>> months;
    for (int m = fromMonth; m <= 12; ++m)
        months.emplace_back(Date(year, m, 1), Date(year, m, Date::daysInMonth(year, m)));
    return months;
}

const MonthsCase kMonthsCases[] = {
    {"WholeYear", Date(2022, 1, 1), Date(2022, 12, 31), wholeYear(2022, 1)},
    {"MidMonthToMidMonth",
     Date(2022, 3, 15),
     Date(2022, 6, 20),
     {{Date(2022, 3, 15), Date(2022, 3, 31)},
      {Date(2022, 4, 1), Date(2022, 4, 30)},
      {Date(2022, 5, 1), Date(2022, 5, 31)},
      {Date(2022, 6, 1), Date(2022, 6, 20)}}},
    {"FromFirstOfFebruary", Date(2022, 2, 1), Date(2022, 12, 31), wholeYear(2022, 2)},
    {"FebruaryAlone", Date(2022, 2, 1), Date(2022, 2, 28), {{Date(2022, 2, 1), Date(2022, 2, 28)}}},
    {"FebruaryOfALeapYear",
     Date(2024, 2, 1),
     Date(2024, 3, 10),
     {{Date(2024, 2, 1), Date(2024, 2, 29)}, {Date(2024, 3, 1), Date(2024, 3, 10)}}},
    {"OneDay", Date(2022, 12, 31), Date(2022, 12, 31), {{Date(2022, 12, 31), Date(2022, 12, 31)}}},
    {"IntoTheNextYearStopsAtDecember",
     Date(2022, 11, 10),
     Date(2023, 2, 15),
     {{Date(2022, 11, 10), Date(2022, 11, 30)}, {Date(2022, 12, 1), Date(2022, 12, 31)}}},
};

class BalanceMonthsTest : public ::testing::TestWithParam<MonthsCase>
{
};

TEST_P(BalanceMonthsTest, GivesOneLinePerMonthOfTheInitialYear)
{
    const MonthsCase& c = GetParam();
    std::vector<std::pair<Date, Date>> got;
    for (const auto& month : norva::ecd::balanceMonths(c.initial, c.final))
        got.emplace_back(month.first, month.last);
    ASSERT_EQ(got.size(), c.months.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].first.toIso(), c.months[i].first.toIso()) << "month " << i + 1;
        EXPECT_EQ(got[i].second.toIso(), c.months[i].second.toIso()) << "month " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Periods, BalanceMonthsTest, ::testing::ValuesIn(kMonthsCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The months reach the file: the book of a closing shorter than a year.
TEST_F(EcdEngineTest, ShortPeriodWritesTheMonthsOfThePeriodOnly)
{
    const ClosingCopy closing(fixture::kClosing2022, 9311,
                              "data_inicial = date '2022-03-15', data_final = date '2022-06-20'");
    TempFolder folder;
    EcdParameters p = bookParameters(folder);
    p.closingId = closing.id();
    p.initialDate = Date(2022, 3, 15);
    p.finalDate = Date(2022, 6, 20);
    generate(p);

    const EcdFile file = EcdFile::read(p.target);
    EXPECT_EQ(file.records("I150"),
              (std::vector<std::string>{"|I150|15032022|31032022|", "|I150|01042022|30042022|",
                                        "|I150|01052022|31052022|", "|I150|01062022|20062022|"}));
    // March starts from the balances of 15/03, with nothing moved in its second half.
    const auto lines = file.lines();
    const auto march = std::find(lines.begin(), lines.end(), "|I150|15032022|31032022|");
    ASSERT_NE(march, lines.end());
    EXPECT_EQ(*(march + 1), "|I155|1.01.01.001||7000|D|0|0|7000|D|");
    EXPECT_EQ(file.single("J900"),
              "|J900|TERMO DE ENCERRAMENTO|1|LIVRO DIÁRIO|NORVA FIXTURE COMÉRCIO LTDA|" +
                  std::to_string(file.lines().size()) + "|15032022|20062022|");
    // No fiscal year starts inside the period, so the opening term has no closing date of the
    // fiscal year: the one problem of this book.
    EXPECT_EQ(problemsOf(p.target),
              withOrphanImbalance(p.target,
                                  {{9, "Campo obrigatório DT_EX_SOCIAL do registro I030 vazio."}}));
}

// ---------------------------------------------------------------------------------------------
// Checks before writing

struct RefusalCase
{
    const char* name;
    void (*change)(EcdParameters&);
    Kind kind;
    Field field;
    EcdReason reason;
    const char* branch; // the code the refusal names
};

void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.name;
}

const RefusalCase kRefusals[] = {
    // An empty date lies before 2014: the period warning comes, not the request for the date.
    {"EmptyInitialDate", [](EcdParameters& p) { p.initialDate.reset(); }, Kind::Warning,
     Field::None, EcdReason::PeriodNotAllowed, ""},
    {"EmptyFinalDate", [](EcdParameters& p) { p.finalDate.reset(); }, Kind::Warning, Field::None,
     EcdReason::PeriodNotAllowed, ""},
    {"InitialIn2013FinalIn2014",
     [](EcdParameters& p) {
         p.initialDate = Date(2013, 12, 31);
         p.finalDate = Date(2014, 6, 30);
     },
     Kind::Warning, Field::None, EcdReason::PeriodNotAllowed, ""},
    {"WholePeriodIn2013",
     [](EcdParameters& p) {
         p.initialDate = Date(2013, 1, 1);
         p.finalDate = Date(2013, 12, 31);
     },
     Kind::Warning, Field::None, EcdReason::PeriodNotAllowed, ""},
    {"PeriodBeforeBranches",
     [](EcdParameters& p) {
         p.initialDate = Date(2013, 1, 1);
         p.branchLines = {"7"};
     },
     Kind::Warning, Field::None, EcdReason::PeriodNotAllowed, ""},
    {"UnknownBranch",
     [](EcdParameters& p) {
         p.branchLines = {"0", "7"};
     },
     Kind::Error, Field::Branches, EcdReason::BranchNotRegistered, "7"},
    {"UnknownBranchNamedTrimmed", [](EcdParameters& p) { p.branchLines = {"  7 "}; }, Kind::Error,
     Field::Branches, EcdReason::BranchNotRegistered, "7"},
    // The lines before the unknown code were taken: blank ones skipped, blanks around trimmed.
    {"BlankLinesSkippedBeforeUnknownBranch",
     [](EcdParameters& p) {
         p.branchLines = {"", " 0 ", "   ", "\t1", "9"};
     },
     Kind::Error, Field::Branches, EcdReason::BranchNotRegistered, "9"},
    {"BranchOfAnotherCompany",
     [](EcdParameters& p) {
         p.company = fixture::kHolding;
         p.closingId = fixture::kConsolidatedClosing2022;
         p.branchLines = {"0", "1"};
     },
     Kind::Error, Field::Branches, EcdReason::BranchNotRegistered, "1"},
    {"BranchesBeforeDates",
     [](EcdParameters& p) {
         p.branchLines = {"7"};
         p.initialDate = Date(2022, 12, 31);
         p.finalDate = Date(2022, 1, 1);
     },
     Kind::Error, Field::Branches, EcdReason::BranchNotRegistered, "7"},
    {"InitialAfterFinal",
     [](EcdParameters& p) {
         p.initialDate = Date(2022, 12, 31);
         p.finalDate = Date(2022, 12, 30);
     },
     Kind::Error, Field::InitialDate, EcdReason::DatesReversed, ""},
    {"DatesBeforeOrder",
     [](EcdParameters& p) {
         p.initialDate = Date(2022, 12, 31);
         p.finalDate = Date(2022, 1, 1);
         p.order.clear();
     },
     Kind::Error, Field::InitialDate, EcdReason::DatesReversed, ""},
    {"EmptyOrder", [](EcdParameters& p) { p.order.clear(); }, Kind::Error, Field::Order,
     EcdReason::OrderMissing, ""},
    {"OrderBeforeTarget",
     [](EcdParameters& p) {
         p.order.clear();
         p.target.clear();
     },
     Kind::Error, Field::Order, EcdReason::OrderMissing, ""},
    {"EmptyTarget", [](EcdParameters& p) { p.target.clear(); }, Kind::Error, Field::Target,
     EcdReason::TargetMissing, ""},
    {"ZeroOrder", [](EcdParameters& p) { p.order = "0"; }, Kind::Error, Field::Order,
     EcdReason::OrderNotPositive, "0"},
    {"SignedZeroOrder", [](EcdParameters& p) { p.order = " +0 "; }, Kind::Error, Field::Order,
     EcdReason::OrderNotPositive, " +0 "},
    {"NegativeOrder", [](EcdParameters& p) { p.order = "-5"; }, Kind::Error, Field::Order,
     EcdReason::OrderNotPositive, "-5"},
};

class EcdRefusalTest : public ::testing::TestWithParam<RefusalCase>
{
protected:
    static void SetUpTestSuite() { fixture::loadEcdFixture(db()); }
};

TEST_P(EcdRefusalTest, RefusesBeforeWritingAnything)
{
    const RefusalCase& c = GetParam();
    TempFolder folder;
    EcdParameters p = bookParameters(folder);
    c.change(p);
    try {
        generate(p);
        FAIL() << "the parameters were accepted";
    } catch (const EcdCheckFailure& refusal) {
        EXPECT_EQ(refusal.kind(), c.kind);
        EXPECT_EQ(refusal.field(), c.field);
        EXPECT_EQ(refusal.reason(), c.reason);
        EXPECT_EQ(refusal.value(), c.branch);
    }
    // Neither the temporary file nor the target.
    EXPECT_EQ(folder.names(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Parameters, EcdRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(EcdEngineTest, InactiveBranchIsUnknown)
{
    const ScopedSql inactive(
        "insert into norva_fis.filial (id_filial, codigo_empresa, codigo_empresa_filial,"
        " codigo_filial, coligada, ativo) values (9331, 101, 102, 3, 0, 0)",
        "delete from norva_fis.filial where id_filial = 9331");
    TempFolder folder;
    EcdParameters p = bookParameters(folder);
    p.branchLines = {"0", "3"};
    try {
        generate(p);
        FAIL() << "an inactive branch was accepted";
    } catch (const EcdCheckFailure& refusal) {
        EXPECT_EQ(refusal.field(), Field::Branches);
        EXPECT_EQ(refusal.reason(), EcdReason::BranchNotRegistered);
        EXPECT_EQ(refusal.value(), "3");
    }
    EXPECT_EQ(folder.names(), std::vector<std::string>{});
}

// Branch lists that name the same branches give the same book as the golden one.
struct BranchListCase
{
    const char* name;
    std::vector<std::string> lines;
};

void PrintTo(const BranchListCase& c, std::ostream* out)
{
    *out << c.name;
}

const BranchListCase kSameBranches[] = {
    {"BlankLinesAndBlanksAround", {"", " 0 ", "\t", "  1", "2  ", ""}},
    {"AnyOrder", {"2", "1", "0"}},
    {"LeadingZeros", {"00", "01", "002"}},
    {"Repeated", {"0", "1", "1", "2", "0"}},
};

class EcdBranchListTest : public ::testing::TestWithParam<BranchListCase>
{
protected:
    static void SetUpTestSuite() { fixture::loadEcdFixture(db()); }
};

TEST_P(EcdBranchListTest, SelectsTheBranchesNamed)
{
    TempFolder folder;
    EcdParameters p = bookParameters(folder);
    p.branchLines = GetParam().lines;
    generate(p);
    EXPECT_TRUE(fixture::readFileBytes(p.target) == goldenG()) << "the book differs from G.txt";
}

INSTANTIATE_TEST_SUITE_P(Lines, EcdBranchListTest, ::testing::ValuesIn(kSameBranches),
                         [](const auto& test) { return std::string(test.param.name); });

const std::string kHeadOfficeOnlyProblems =
    "line 42: Os saldos iniciais do período de 01/01/2022 a 31/01/2022 (I155) somam 4000,00 C; a "
    "soma deve ser zero.\n"
    "line 42: Os saldos finais do período de 01/01/2022 a 31/01/2022 (I155) somam 4000,00 C; a "
    "soma deve ser zero.\n"
    "line 48: Os saldos iniciais do período de 01/02/2022 a 28/02/2022 (I155) somam 4000,00 C; a "
    "soma deve ser zero.\n"
    "line 48: Os saldos finais do período de 01/02/2022 a 28/02/2022 (I155) somam 5500,00 C; a "
    "soma deve ser zero.\n"
    "line 48: Os débitos (0,00) e os créditos (1500,00) do período de 01/02/2022 a 28/02/2022 "
    "(I155) diferem.\n"
    "line 54: Os saldos iniciais do período de 01/03/2022 a 31/03/2022 (I155) somam 5500,00 C; a "
    "soma deve ser zero.\n"
    "line 54: Os saldos finais do período de 01/03/2022 a 31/03/2022 (I155) somam 5500,00 C; a "
    "soma deve ser zero.\n"
    "line 60: Os saldos iniciais do período de 01/04/2022 a 30/04/2022 (I155) somam 5500,00 C; a "
    "soma deve ser zero.\n"
    "line 60: Os saldos finais do período de 01/04/2022 a 30/04/2022 (I155) somam 5500,00 C; a "
    "soma deve ser zero.\n"
    "line 66: Os saldos iniciais do período de 01/05/2022 a 31/05/2022 (I155) somam 5500,00 C; a "
    "soma deve ser zero.\n"
    "line 66: Os saldos finais do período de 01/05/2022 a 31/05/2022 (I155) somam 5500,00 C; a "
    "soma deve ser zero.\n"
    "line 72: Os saldos iniciais do período de 01/06/2022 a 30/06/2022 (I155) somam 5500,00 C; a "
    "soma deve ser zero.\n"
    "line 72: Os saldos finais do período de 01/06/2022 a 30/06/2022 (I155) somam 5500,00 C; a "
    "soma deve ser zero.\n"
    "line 78: Os saldos iniciais do período de 01/07/2022 a 31/07/2022 (I155) somam 5500,00 C; a "
    "soma deve ser zero.\n"
    "line 78: Os saldos finais do período de 01/07/2022 a 31/07/2022 (I155) somam 4499,50 C; a "
    "soma deve ser zero.\n"
    "line 78: Os débitos (1000,50) e os créditos (0,00) do período de 01/07/2022 a 31/07/2022 "
    "(I155) diferem.\n"
    "line 84: Os saldos iniciais do período de 01/08/2022 a 31/08/2022 (I155) somam 4499,50 C; a "
    "soma deve ser zero.\n"
    "line 84: Os saldos finais do período de 01/08/2022 a 31/08/2022 (I155) somam 4499,50 C; a "
    "soma deve ser zero.\n"
    "line 90: Os saldos iniciais do período de 01/09/2022 a 30/09/2022 (I155) somam 4499,50 C; a "
    "soma deve ser zero.\n"
    "line 90: Os saldos finais do período de 01/09/2022 a 30/09/2022 (I155) somam 4499,50 C; a "
    "soma deve ser zero.\n"
    "line 97: Os saldos iniciais do período de 01/10/2022 a 31/10/2022 (I155) somam 4499,50 C; a "
    "soma deve ser zero.\n"
    "line 97: Os saldos finais do período de 01/10/2022 a 31/10/2022 (I155) somam 4499,50 C; a "
    "soma deve ser zero.\n"
    "line 104: Os saldos iniciais do período de 01/11/2022 a 30/11/2022 (I155) somam 4499,50 C; a "
    "soma deve ser zero.\n"
    "line 104: Os saldos finais do período de 01/11/2022 a 30/11/2022 (I155) somam 4499,50 C; a "
    "soma deve ser zero.\n"
    "line 111: Os saldos iniciais do período de 01/12/2022 a 31/12/2022 (I155) somam 4499,50 C; a "
    "soma deve ser zero.\n"
    "line 111: Os saldos finais do período de 01/12/2022 a 31/12/2022 (I155) somam 4499,50 C; a "
    "soma deve ser zero.\n"
    "line 121: O lançamento \"3105\" vale 1000,50 (I200) e os créditos das suas partidas (I250) "
    "somam 0,00.\n";

TEST_F(EcdEngineTest, EmptyBranchListKeepsTheBranchesOfTheLastGeneration)
{
    TempFolder first, second;
    EcdParameters p = bookParameters(first);
    p.branchLines = {"0"};
    generate(p);
    const EcdFile headOfficeOnly = EcdFile::read(p.target);
    EXPECT_EQ(headOfficeOnly.records("0007"), std::vector<std::string>{"|0007|SP|123456789110|"});

    EcdParameters again = bookParameters(second);
    again.branchLines.clear();
    generate(again);
    EXPECT_TRUE(fixture::readFileBytes(again.target) == headOfficeOnly.bytes)
        << "an empty branch list did not keep the head office alone";
    // Besides the orphan account, the head office's book holds the head office's side only of
    // the entries it shares with the branches (February, July; entry 3105): its months and
    // that entry do not balance.
    EXPECT_EQ(problemsOf(again.target), kHeadOfficeOnlyProblems);
}

TEST_F(EcdEngineTest, EqualDatesPassTheDateCheck)
{
    const ClosingCopy closing(fixture::kClosing2022, 9312,
                              "data_inicial = date '2022-01-01', data_final = date '2022-01-01'");
    TempFolder folder;
    EcdParameters p = bookParameters(folder);
    p.closingId = closing.id();
    p.initialDate = Date(2022, 1, 1);
    p.finalDate = Date(2022, 1, 1);
    generate(p);

    const EcdFile file = EcdFile::read(p.target);
    EXPECT_EQ(file.records("I150"), std::vector<std::string>{"|I150|01012022|01012022|"});
    EXPECT_EQ(file.records("I155").front(), "|I155|1.01.01.001||6000|D|0|0|6000|D|");
    EXPECT_EQ(file.records("I200"), std::vector<std::string>{});
    // No closing in the period: no statements, but the terms and signatories of block J.
    for (const char* reg : {"I350", "J005", "J100", "J150"})
        EXPECT_EQ(file.count9900(reg), 0) << reg;
    for (const char* reg : {"J001", "J900", "J990"})
        EXPECT_EQ(file.count9900(reg), 1) << reg;
    EXPECT_EQ(file.count9900("J930"), 2);
    // A general journal of a day without entries still lacks the I200 the form requires.
    EXPECT_EQ(problemsOf(p.target),
              withOrphanImbalance(p.target, {{8, "Falta o registro I200, obrigatório na "
                                                 "escrituração de forma G (Livro Diário)."}}));
}

// ---------------------------------------------------------------------------------------------
// Errors while writing

// The book of an earlier generation, at the target's name when a generation is refused.
const std::string kEarlierBook = "|0000|LECD|livro anterior|\r\n";

// A refused or failed generation leaves the folder as it was: the earlier book at the target,
// and none of the run's own files.
void expectFolderAsItWas(const TempFolder& folder, const EcdParameters& p)
{
    EXPECT_EQ(folder.names(), std::vector<std::string>{"ECD.txt"});
    EXPECT_EQ(fixture::readFileBytes(p.target), kEarlierBook);
}

// The non-numeric order number is converted for I030, after block 0, I001 and I010 were
// written: what was written goes.
TEST_F(EcdEngineTest, NonNumericOrderStopsAndLeavesTheFolderAsItWas)
{
    for (const char* order : {"abc", "1.5", "12a"}) {
        SCOPED_TRACE(order);
        db().exec("update norva_fis.apuracao_contabil set ecd_arquivo_gerado = null"
                  " where id_apuracao_contabil = 9201");
        TempFolder folder;
        EcdParameters p = bookParameters(folder);
        writeFile(p.target, kEarlierBook);
        p.order = order;
        p.storeInClosing = true;
        try {
            generate(p);
            FAIL() << "the order number was accepted";
        } catch (const EcdGenerationError& error) {
            EXPECT_EQ(reasonOf(error), EcdReason::OrderNotWholeNumber);
            EXPECT_EQ(error.reason()->value(), order);
        }
        expectFolderAsItWas(folder, p);
        // Nothing is stored into the closing either.
        EXPECT_EQ(norva::test::scalar(db(), "select ecd_arquivo_gerado is null"
                                            "  from norva_fis.apuracao_contabil"
                                            " where id_apuracao_contabil = 9201"),
                  "t");
    }
}

TEST_F(EcdEngineTest, TargetInAMissingFolderIsAnErrorAndWritesNothing)
{
    TempFolder folder;
    EcdParameters p = bookParameters(folder);
    p.target = (folder.path() / "nao existe" / "ECD.txt").string();
    try {
        generate(p);
        FAIL() << "a file was written into a folder that does not exist";
    } catch (const EcdGenerationError& error) {
        EXPECT_FALSE(causeOf(error).empty());
    }
    EXPECT_EQ(folder.names(), std::vector<std::string>{});
}

// The target's name taken by a folder: the book is written, but the totals cannot be put in.
TEST_F(EcdEngineTest, AFailedPostPassKeepsNothingInTheClosingAndTellsWhereTheFileIs)
{
    db().exec("update norva_fis.apuracao_contabil set ecd_arquivo_gerado = 'anterior'"
              " where id_apuracao_contabil = 9201");
    TempFolder folder;
    EcdParameters p = bookParameters(folder);
    p.storeInClosing = true;
    std::filesystem::create_directories(std::filesystem::path(p.target) / "ocupado");

    const auto outcome = generate(p);
    EXPECT_FALSE(outcome.totalsFilled);
    EXPECT_TRUE(outcome.totalsFailure);
    EXPECT_EQ(std::filesystem::path(outcome.temporaryFile).parent_path(), folder.path());
    const std::string kept = fixture::readFileBytes(outcome.temporaryFile);
    EXPECT_NE(kept.find("QTD_LIN_I030"), std::string::npos);
    EXPECT_EQ(norva::test::scalar(db(), "select ecd_arquivo_gerado from norva_fis.apuracao_contabil"
                                        " where id_apuracao_contabil = 9201"),
              "anterior");
    EXPECT_EQ(folder.names(),
              (std::vector<std::string>{
                  "ECD.txt", std::filesystem::path(outcome.temporaryFile).filename().string()}));
}

// The target is replaced; a file the run did not create is not its to touch.
TEST_F(EcdEngineTest, ExistingTargetIsReplacedAndOtherFilesAreLeftAlone)
{
    TempFolder folder;
    EcdParameters p = bookParameters(folder);
    writeFile(p.target, "arquivo anterior\r\n");
    writeFile(folder.file("ECD_BKP.txt"), "geração interrompida\r\n");
    const auto outcome = generate(p);
    EXPECT_TRUE(outcome.totalsFilled);
    EXPECT_TRUE(fixture::readFileBytes(p.target) == goldenG()) << "the book differs from G.txt";
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"ECD.txt", "ECD_BKP.txt"}));
    EXPECT_EQ(fixture::readFileBytes(folder.file("ECD_BKP.txt")), "geração interrompida\r\n");
}

// While one session writes a closing's book, a second generation of it is refused before it
// writes anything; once the first is done the closing is free again.
TEST_F(EcdEngineTest, ASecondGenerationOfTheSameClosingIsRefusedWhileTheFirstRuns)
{
    TempFolder folder;
    EcdParameters p = bookParameters(folder);
    norva::db::Connection other = norva::test::TestDatabase::instance().openSession();
    {
        const norva::sped::GenerationLock running(other, norva::sped::GenerationLock::File::Ecd,
                                                  p.closingId);
        ASSERT_TRUE(running.held());
        try {
            generate(p);
            FAIL() << "a second generation of the same closing ran";
        } catch (const EcdCheckFailure& refused) {
            EXPECT_EQ(refused.reason(), EcdReason::GenerationRunning);
            EXPECT_EQ(refused.value(), std::to_string(p.closingId));
        }
        EXPECT_EQ(folder.names(), std::vector<std::string>{});
        // Another closing is not held up.
        const norva::sped::GenerationLock ecf(other, norva::sped::GenerationLock::File::Ecf,
                                              p.closingId);
        EXPECT_TRUE(ecf.held());
    }
    EXPECT_TRUE(generate(p).totalsFilled);
}

struct NatureCase
{
    const char* name;
    const char* form;
    std::vector<int> boxes;
};

void PrintTo(const NatureCase& c, std::ostream* out)
{
    *out << c.name;
}

const NatureCase kNatureMissingCases[] = {
    {"ResumidoWithoutAny", "R", {}},
    {"BalancetesWithOnlyBoxes11And12", "B", {11, 12}},
    {"RazaoAuxiliarWithOnlyBoxes1To10", "Z", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {"AuxiliarWithoutAny", "A", {}},
};

class EcdNatureMissingTest : public ::testing::TestWithParam<NatureCase>
{
protected:
    static void SetUpTestSuite() { fixture::loadEcdFixture(db()); }
};

TEST_P(EcdNatureMissingTest, StopsWithTheNatureMessageAsItsCause)
{
    const NatureCase& c = GetParam();
    const BookForm form(fixture::kHeadCompany, c.form);
    TempFolder folder;
    EcdParameters p = bookParameters(folder);
    for (int box : c.boxes)
        p.natures.at(static_cast<std::size_t>(box - 1)) = true;
    writeFile(p.target, kEarlierBook);
    try {
        generate(p);
        FAIL() << "the book was written without its nature";
    } catch (const EcdGenerationError& error) {
        EXPECT_EQ(reasonOf(error), EcdReason::NatureMissing);
    }
    expectFolderAsItWas(folder, p);
}

INSTANTIATE_TEST_SUITE_P(BookForms, EcdNatureMissingTest, ::testing::ValuesIn(kNatureMissingCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(EcdEngineTest, ClosingThatDoesNotExistIsAnError)
{
    TempFolder folder;
    EcdParameters p = bookParameters(folder);
    p.closingId = 987654;
    writeFile(p.target, kEarlierBook);
    try {
        generate(p);
        FAIL() << "a book was written for a closing that does not exist";
    } catch (const EcdGenerationError& error) {
        EXPECT_EQ(reasonOf(error), EcdReason::ClosingNotFound);
        EXPECT_EQ(error.reason()->closingId(), 987654);
    }
    expectFolderAsItWas(folder, p);
}

// The screen opened by itself names no closing: the company's closing of the period is used,
// and a period without one is an error.
TEST_F(EcdEngineTest, WithoutAClosingTheCompanysClosingOfThePeriodIsUsed)
{
    TempFolder folder;
    EcdParameters p = bookParameters(folder);
    p.closingId = 0;
    generate(p);
    EXPECT_EQ(fixture::readFileBytes(p.target),
              fixture::readFileBytes(fixture::expectedFile("G.txt")));

    TempFolder other;
    EcdParameters q = bookParameters(other);
    q.closingId = 0;
    q.finalDate = norva::db::Date(2022, 6, 30);
    writeFile(q.target, kEarlierBook);
    try {
        generate(q);
        FAIL() << "a book was written for a period without a closing";
    } catch (const EcdGenerationError& error) {
        EXPECT_EQ(reasonOf(error), EcdReason::NoClosingForPeriod);
    }
    expectFolderAsItWas(other, q);
}

// ---------------------------------------------------------------------------------------------
// A second generation

struct RepeatCase
{
    const char* name;
    int company;
    long long closing;
    const char* form;
    std::vector<int> boxes;
    std::vector<std::string> branches;
};

void PrintTo(const RepeatCase& c, std::ostream* out)
{
    *out << c.name;
}

const RepeatCase kRepeats[] = {
    {"DiarioGeral", fixture::kHeadCompany, fixture::kClosing2022, "G", {}, {"0", "1", "2"}},
    {"RazaoAuxiliar", fixture::kHeadCompany, fixture::kClosing2022, "Z", {11}, {"0", "1", "2"}},
    {"Consolidado", fixture::kHolding, fixture::kConsolidatedClosing2022, "G", {}, {"0"}},
};

// What the validator says of each book, the same as of its golden file: the head company's
// journal is out by its orphan account.
std::string expectedProblems(const RepeatCase& c, const std::string& path)
{
    if (c.company == fixture::kHeadCompany && std::string(c.form) == "G")
        return withOrphanImbalance(path);
    return "";
}

class EcdRepeatTest : public ::testing::TestWithParam<RepeatCase>
{
protected:
    static void SetUpTestSuite() { fixture::loadEcdFixture(db()); }
};

TEST_P(EcdRepeatTest, SecondGenerationGivesTheSameBytes)
{
    const RepeatCase& c = GetParam();
    const BookForm form(c.company, c.form);
    TempFolder first, second;
    std::string files[2];
    for (int run = 0; run < 2; ++run) {
        EcdParameters p = bookParameters(run == 0 ? first : second);
        p.company = c.company;
        p.closingId = c.closing;
        p.branchLines = c.branches;
        for (int box : c.boxes)
            p.natures.at(static_cast<std::size_t>(box - 1)) = true;
        generate(p);
        files[run] = fixture::readFileBytes(p.target);
        EXPECT_EQ(problemsOf(p.target), expectedProblems(c, p.target)) << "run " << run + 1;
    }
    EXPECT_FALSE(files[0].empty());
    EXPECT_TRUE(files[0] == files[1]) << "the second file differs from the first";
}

INSTANTIATE_TEST_SUITE_P(Books, EcdRepeatTest, ::testing::ValuesIn(kRepeats),
                         [](const auto& test) { return std::string(test.param.name); });

// ---------------------------------------------------------------------------------------------
// Code page

TEST_F(EcdEngineTest, CharactersOutsideTheCodePageAreReplacedAndCounted)
{
    // Ł, ź and ő have no place in Windows-1252; ó and é have.
    const ScopedSql name("update norva_fis.empresa set razao_social = 'Łódź Café Győr LTDA'"
                         " where codigo_empresa = 101",
                         "update norva_fis.empresa set razao_social = 'NORVA FIXTURE COMÉRCIO LTDA'"
                         " where codigo_empresa = 101");
    TempFolder folder;
    const EcdParameters p = bookParameters(folder);
    const auto outcome = generate(p);

    const std::string bytes = fixture::readFileBytes(p.target);
    const std::string written = std::string("L\xF3") + "dz Caf\xE9 Gyor LTDA";
    // The name stands in 0000, I030 and J900: three replaced characters each.
    std::size_t found = 0;
    for (auto at = bytes.find(written); at != std::string::npos; at = bytes.find(written, at + 1))
        ++found;
    EXPECT_EQ(found, 3u);
    EXPECT_EQ(outcome.replacements.approximated, 9);
    EXPECT_EQ(outcome.replacements.unknown, 0);
    // Single bytes only: no UTF-8 sequence of é, ó or the replaced letters anywhere.
    for (const char* utf8 : {"\xC3\xA9", "\xC3\xB3", "\xC5\x81", "\xC5\xBA", "\xC5\x91"})
        EXPECT_EQ(bytes.find(utf8), std::string::npos) << "UTF-8 bytes in the file";
    EXPECT_EQ(problemsOf(p.target), withOrphanImbalance(p.target));
}

// ---------------------------------------------------------------------------------------------
// Bars inside texts

// Replaces every `from` in `text` by `to`; how many there were.
long long replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    long long count = 0;
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
        ++count;
    }
    return count;
}

// A bar inside a text would split its record. A history's description, an account's name, an
// item's complement and an extemporaneous reason each get one: the books are the expected ones
// with those bars written '/', every one counted, and the history code FX|02 keeps its
// "#39#39".
TEST_F(EcdEngineTest, BarsInsideTextsAreWrittenAsSlashesAndCounted)
{
    const struct
    {
        const char* table;
        const char* key;
        const char* column;
        const char* written; // as the expected files hold it
    } texts[] = {
        {"norva_fis.historico", "id_historico = 9104", "descricao", "DESPESA A PAGAR"},
        {"norva_fis.conta_contabil", "codigo_conta_contabil = 1010", "descricao",
         "FORNECEDORES NACIONAIS"},
        {"norva_fis.item_lancamento_contabil", "id_item_lancamento = 31021", "complemento",
         "SALA 1"},
        {"norva_fis.lancamento_extemporaneo", "id_lancamento_extemporaneo = 9201", "motivo",
         "Adiantamento de"},
    };
    std::vector<std::unique_ptr<ScopedSql>> barred;
    for (const auto& t : texts) {
        std::string withBar = t.written;
        withBar[withBar.find(' ')] = '|';
        const auto update = [&](const std::string& from, const std::string& to) {
            return std::string("update ") + t.table + " set " + t.column + " = replace(" +
                   t.column + ", '" + from + "', '" + to + "') where " + t.key;
        };
        barred.push_back(
            std::make_unique<ScopedSql>(update(t.written, withBar), update(withBar, t.written)));
    }
    const struct
    {
        const char* form;
        int nature;
        const char* expected;
    } books[] = {{"G", 0, "G.txt"}, {"Z", 11, "Z.txt"}};
    for (const auto& book : books) {
        SCOPED_TRACE(book.form);
        const BookForm form(fixture::kHeadCompany, book.form);
        TempFolder folder;
        EcdParameters p = bookParameters(folder);
        if (book.nature)
            p.natures[static_cast<std::size_t>(book.nature - 1)] = true;
        const auto outcome = generate(p);

        std::string expected = fixture::readFileBytes(fixture::expectedFile(book.expected));
        long long bars = 0;
        for (const auto& t : texts) {
            std::string withSlash = t.written;
            withSlash[withSlash.find(' ')] = '/';
            bars += replaceAll(expected, t.written, withSlash);
        }
        EXPECT_GT(bars, 3);
        EXPECT_EQ(fixture::readFileBytes(p.target), expected);
        EXPECT_NE(expected.find("|FX#39#3902|"), std::string::npos);
        EXPECT_EQ(outcome.replacements.bars, bars);
        EXPECT_EQ(outcome.replacements.approximated + outcome.replacements.unknown, 0);
        // The general journal's months are out by the fixture's orphan account, as its golden
        // file's are; the bars break nothing.
        EXPECT_EQ(problemsOf(p.target),
                  std::string(book.form) == "G" ? withOrphanImbalance(p.target) : "");
    }
}

// ---------------------------------------------------------------------------------------------
// Items in accounts the file leaves out

std::string itemAccountSql(long long item, int account)
{
    return "update norva_fis.item_lancamento_contabil set codigo_conta_contabil = " +
           std::to_string(account) + " where id_item_lancamento = " + std::to_string(item);
}

// An item moved to another account for one scope.
class ItemAccount : public ScopedSql
{
public:
    ItemAccount(long long item, int account, int original)
        : ScopedSql(itemAccountSql(item, account), itemAccountSql(item, original))
    {
    }
};

std::vector<std::string> shownOf(const norva::ecd::LeftOutItems& items)
{
    std::vector<std::string> shown;
    for (const auto& item : items.shown)
        shown.push_back(item.entry + " " + item.date.toIso() + " " + item.account);
    return shown;
}

// The fixture's inactive account 3.02.02 and its account 1.02, whose parent is missing, hold
// no item of the book's period (1.02 holds one of 2021): nothing to warn of. Then items of an
// entry of the period in the inactive account, of another in the account without its parent,
// and of the extemporaneous entry in a selected branch: the file is written as before and
// those entries and accounts are listed, only for the branches selected.
TEST_F(EcdEngineTest, EntriesWithItemsInAccountsTheFileLeavesOutAreListed)
{
    {
        TempFolder folder;
        const auto clean = generate(bookParameters(folder));
        EXPECT_TRUE(clean.leftOut.empty());
        EXPECT_TRUE(clean.leftOut.shown.empty());
    }
    const ItemAccount inactive(31061, 1019, 1018);       // 3106 of 30/09/2022, 3.02.02
    const ItemAccount orphan(31022, 1006, 1005);         // 3102 of 15/02/2022, branch 1
    const ItemAccount extemporaneous(30052, 1006, 1010); // 3005 of 05/11/2021, branch 2
    TempFolder folder;
    EcdParameters p = bookParameters(folder);
    const auto outcome = generate(p);
    EXPECT_EQ(shownOf(outcome.leftOut),
              (std::vector<std::string>{"3005 2021-11-05 1.02", "3102 2022-02-15 1.02",
                                        "3106 2022-09-30 3.02.02"}));
    EXPECT_EQ(outcome.leftOut.pairs, 3);
    EXPECT_EQ(outcome.leftOut.entries, 3);
    EXPECT_EQ(outcome.leftOut.accounts, 2);
    // Written all the same: the entry, without the item the warning names.
    const auto file = EcdFile::read(p.target);
    const auto entries = file.records("I200");
    EXPECT_NE(std::find(entries.begin(), entries.end(), "|I200|3106|30092022|600|N| |"),
              entries.end());

    p.branchLines = {"0", "1"};
    const auto someBranches = generate(p);
    EXPECT_EQ(shownOf(someBranches.leftOut),
              (std::vector<std::string>{"3102 2022-02-15 1.02", "3106 2022-09-30 3.02.02"}));
}

// The command line warns on its error output, and still writes the file and succeeds.
TEST_F(EcdEngineTest, TheCommandLineWarnsOfItemsLeftOutAndStillWritesTheFile)
{
    const ItemAccount inactive(31061, 1019, 1018);
    const ItemAccount orphan(31022, 1006, 1005);
    TempFolder folder;
    const std::string target = folder.file("ECD.txt");
    const std::string errors = folder.file("errors.txt");
    const auto run = norva::test::runProgram(
        "{ " + std::string(APURACAO_PROGRAM) + " --database " +
        norva::test::shellQuoted(norva::test::TestDatabase::instance().url()) + " ecd --closing " +
        std::to_string(fixture::kClosing2022) + " --output " + norva::test::shellQuoted(target) +
        " 2>" + norva::test::shellQuoted(errors) + "; }");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Lançamento"), std::string::npos) << run.output;
    const std::string warning = fixture::readFileBytes(errors);
    EXPECT_EQ(warning, "apuracao: Atenção: partidas de 2 lançamento(s) estão em 2 conta(s) que o "
                       "arquivo não inclui (inativas ou sem a conta superior no plano de "
                       "contas).\n"
                       "O valor desses lançamentos no I200 não é a soma das suas partidas no I250 "
                       "e os débitos e créditos dos meses não fecham. Corrija o plano de contas e "
                       "gere o arquivo novamente.\n"
                       "Lançamento 3102 de 15/02/2022, conta 1.02\n"
                       "Lançamento 3106 de 30/09/2022, conta 3.02.02\n");
    EXPECT_FALSE(EcdFile::read(target).records("I200").empty());
    // What the warning announces is what the validator then finds in the file.
    EXPECT_EQ(problemsOf(target),
              withOrphanImbalance(target, {{151, "O lançamento \"3102\" vale 800,00 (I200) e os "
                                                 "créditos das suas partidas (I250) somam 0,00."},
                                           {160, "O lançamento \"3106\" vale 600,00 (I200) e os "
                                                 "débitos das suas partidas (I250) somam 0,00."}}));
}

// Many such items: the first ones in date order are listed, the totals count them all.
TEST_F(EcdEngineTest, ALongListOfItemsLeftOutIsCutAndCountedInFull)
{
    const ItemAccount inactive(31061, 1019, 1018);
    const ScopedSql more(
        "with lancamento as ("
        " insert into norva_fis.lancamento_contabil (id_lancamento_contabil, codigo_empresa,"
        "        data, sequencial_dia, origem, documento, valor)"
        " select 5000 + n, 101, date '2022-10-01' + n, 1, 1, 'AJ-' || n, 10"
        "   from generate_series(1, 30) n returning id_lancamento_contabil)"
        " insert into norva_fis.item_lancamento_contabil (id_item_lancamento,"
        "        id_lancamento_contabil, codigo_conta_contabil, id_filial, tipo, valor)"
        " select id_lancamento_contabil * 10 + k, id_lancamento_contabil,"
        "        case k when 1 then 1019 else 1004 end, null, case k when 1 then 'D' else 'C' end,"
        "        10"
        "   from lancamento cross join generate_series(1, 2) k",
        "delete from norva_fis.lancamento_contabil where id_lancamento_contabil between 5001 and "
        "5030");
    TempFolder folder;
    const auto outcome = generate(bookParameters(folder));
    ASSERT_EQ(outcome.leftOut.shown.size(), static_cast<std::size_t>(norva::ecd::kLeftOutShown));
    EXPECT_EQ(shownOf(outcome.leftOut).front(), "3106 2022-09-30 3.02.02");
    EXPECT_EQ(shownOf(outcome.leftOut).back(), "5019 2022-10-20 3.02.02");
    EXPECT_EQ(outcome.leftOut.pairs, 31);
    EXPECT_EQ(outcome.leftOut.entries, 31);
    EXPECT_EQ(outcome.leftOut.accounts, 1);
}

} // namespace
