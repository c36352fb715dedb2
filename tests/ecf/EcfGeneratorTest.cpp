// The ECF engine on the hand-made fixture: whole files compared byte for byte with the expected
// files worked out by hand (tests/fixtures/ecf/expected), the records that depend on the
// closing and on the layout, and what a failed or refused generation leaves behind.
//
// The industry's files of layouts 8, 7 and 6 were derived by hand from its file of layout 9:
// - layout 8: COD_VER 0008, no 0021 line; 0990, the 9900 list, 9990 and 9999 counted again;
// - layout 7: as layout 8 with COD_VER 0007 (its qualifications already have three digits,
//   its months and quarters are those the closing covers, and its Part B accounts keep their
//   creation dates);
// - layout 6: as layout 8 with COD_VER 0006, OPT_PAES ("N") after OPT_REFIS in 0010, the
//   indicators IND_DOA_ELEIT, IND_VEND_EXP and IND_COM_EXP ("N") after IND_FIN,
//   IND_PART_COLIG and IND_ATIV_EXT in 0020, and block M of the LALUR alone: no M350 to M362
//   lines, the M300 to M312 lines under A00 only; M990 and block 9 counted again;
// - layout 5: as layout 6 with COD_VER 0005 and no block M, block 9 counted again (the year
//   has no K915 or K935 lines, and none of L210, to leave out);
// - layout 4: as layout 5 with COD_VER 0004, K156 with its final balance alone (COD_CTA_REF,
//   VL_SLD_FIN, IND_VL_SLD_FIN), L100 without VAL_CTA_REF_DEB and VAL_CTA_REF_CRED, and no
//   block Y; the December closing reaches every quarter and month, so 0010, K030 and L030
//   stay as they are;
// - layout 3: as layout 4 with COD_VER 0003, a single fixed "N" (IND_PAIS_A_PAIS) at the end of
//   0020 and no block V; its whole-year periods are the closing's own;
// - layouts 2 and 1: as layout 3 with COD_VER 0002 and 0001, OPT_EXT_RTT ("N", taxation 1) and
//   DIF_FCONT (empty: no FCONT difference stored) in 0010 in place of IND_REC_RECEITA, no fixed
//   field at the end of 0020 and no block W.
// Each one's 9900 list, 9990 and 9999 are counted again.
#include "EcfGeneration.h"
#include "ProgramRun.h"
#include "ecf/EcfMessages.h"
#include "platform/db/DatabaseError.h"
#include "sped/GenerationLock.h"
#include "sped/RecordWriter.h"
#include "sped/Validator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace ecf = norva::ecf;
namespace sped = norva::sped;
namespace test = norva::test;
using namespace norva::test::ecfgen;

namespace {

class EcfGeneratorTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { loadFixture(); }
};

struct GoldenCase
{
    const char* name;
    const char* expected; // under tests/fixtures/ecf/expected
    long long closing;
    int company;
    const char* problems; // what the structure check says of the file
    int layout = 9;
};

void PrintTo(const GoldenCase& c, std::ostream* out)
{
    *out << c.name;
}

class EcfGoldenFiles : public EcfGeneratorTest, public testing::WithParamInterface<GoldenCase>
{
};

TEST_P(EcfGoldenFiles, TheFileIsTheExpectedOneAndPassesTheStructureCheck)
{
    const GoldenCase& c = GetParam();
    const TempFolder folder;
    const auto outcome = generate(parameters(c.closing, c.company, folder), c.layout);

    const std::string expected = readBytes(fixtureDir() / "expected" / c.expected);
    EXPECT_EQ(readBytes(outcome.target), expected);
    EXPECT_EQ(outcome.totalLines, static_cast<long long>(fileLines(outcome.target).size()));
    EXPECT_TRUE(outcome.warnings.empty());
    std::ostringstream problems;
    for (const auto& problem : sped::validateFile(outcome.target))
        problems << problem.line << ": " << problem.message << "\n";
    EXPECT_EQ(problems.str(), c.problems);
}

INSTANTIATE_TEST_SUITE_P(
    Closings, EcfGoldenFiles,
    testing::Values(
        // January to December, annual on balance sheets, a special regime, two signatories.
        GoldenCase{"IndustryYear", "industria-2022.txt", kIndustry2022, kIndustry, ""},
        GoldenCase{"IndustryYearLayout8", "industria-2022-leiaute8.txt", kIndustry2022, kIndustry,
                   "1: Leiaute \"0008\" da ECF sem tabelas oficiais completas: conferidos os "
                   "registros, a hierarquia, as quantidades, os totais e os saldos; as listas de "
                   "campos e os códigos das tabelas oficiais não foram conferidos.\n",
                   8},
        GoldenCase{"IndustryYearLayout7", "industria-2022-leiaute7.txt", kIndustry2022, kIndustry,
                   "1: Leiaute \"0007\" da ECF sem tabelas oficiais completas: conferidos os "
                   "registros, a hierarquia, as quantidades, os totais e os saldos; as listas de "
                   "campos e os códigos das tabelas oficiais não foram conferidos.\n",
                   7},
        GoldenCase{"IndustryYearLayout6", "industria-2022-leiaute6.txt", kIndustry2022, kIndustry,
                   "", 6},
        GoldenCase{"IndustryYearLayout5", "industria-2022-leiaute5.txt", kIndustry2022, kIndustry,
                   "", 5},
        GoldenCase{"IndustryYearLayout4", "industria-2022-leiaute4.txt", kIndustry2022, kIndustry,
                   "", 4},
        GoldenCase{"IndustryYearLayout3", "industria-2022-leiaute3.txt", kIndustry2022, kIndustry,
                   "1: Leiaute \"0003\" da ECF sem tabelas oficiais completas: conferidos os "
                   "registros, a hierarquia, as quantidades, os totais e os saldos; as listas de "
                   "campos e os códigos das tabelas oficiais não foram conferidos.\n",
                   3},
        GoldenCase{"IndustryYearLayout2", "industria-2022-leiaute2.txt", kIndustry2022, kIndustry,
                   "1: Leiaute \"0002\" da ECF sem tabelas oficiais completas: conferidos os "
                   "registros, a hierarquia, as quantidades, os totais e os saldos; as listas de "
                   "campos e os códigos das tabelas oficiais não foram conferidos.\n",
                   2},
        GoldenCase{"IndustryYearLayout1", "industria-2022-leiaute1.txt", kIndustry2022, kIndustry,
                   "1: Leiaute \"0001\" da ECF sem tabelas oficiais completas: conferidos os "
                   "registros, a hierarquia, as quantidades, os totais e os saldos; as listas de "
                   "campos e os códigos das tabelas oficiais não foram conferidos.\n",
                   1}),
    [](const auto& tested) { return std::string(tested.param.name); });

// A variant of a fixture closing (and of its company) and the lines of one register it gives.
struct RecordCase
{
    const char* name;
    long long from;
    const char* closingChanges; // SET list of the copied closing
    const char* companyChanges; // SET list of the closing's company, for this case only
    const char* reg;
    std::vector<std::string> lines; // none: the register is absent, block 9 included
    int layout = 9;
};

void PrintTo(const RecordCase& c, std::ostream* out)
{
    *out << c.name;
}

class EcfRecords : public EcfGeneratorTest, public testing::WithParamInterface<RecordCase>
{
};

TEST_P(EcfRecords, TheRegisterHoldsExactlyTheseLines)
{
    const RecordCase& c = GetParam();
    const long long company = c.from == kIndustry2022 ? kIndustry : kServices;
    const ClosingCopy copy(c.from, 9390, c.closingChanges);
    std::optional<ScopedSql> companyChange;
    if (*c.companyChanges) {
        // The fixture's companies, as loaded, to put back.
        const std::string saved =
            scalar(db(),
                   "select format('update norva_fis.empresa set endereco = %L, cep = %L"
                   " where codigo_empresa = %s', endereco, cep, codigo_empresa)"
                   "  from norva_fis.empresa where codigo_empresa = $1::int",
                   {std::to_string(company)});
        companyChange.emplace(std::string("update norva_fis.empresa set ") + c.companyChanges +
                                  " where codigo_empresa = " + std::to_string(company),
                              saved);
    }
    const TempFolder folder;
    const auto outcome =
        generate(parameters(copy.id(), static_cast<int>(company), folder), c.layout);

    const auto lines = fileLines(outcome.target);
    EXPECT_EQ(linesOf(lines, c.reg), c.lines);
    const auto counted = linesOf(lines, std::string("9900|") + c.reg);
    EXPECT_EQ(counted.size(), c.lines.empty() ? 0u : 1u);
}

const char* const kServicesPostalCode = "cep = '13099-000'";

const std::string kAna = "|0930|ANA PROCURADORA|98765432100|309||ana@industria.example|1932320001|";
const std::string kMaria =
    "|0930|MARIA CONTADORA|12345678909|900|1SP123456|maria@industria.example|1932321000|";

INSTANTIATE_TEST_SUITE_P(
    Variants, EcfRecords,
    testing::Values(
        // Signatories: each when named, in the order of their names, once when the same.
        RecordCase{"BothSignatories", kIndustry2022, "", "", "0930", {kAna, kMaria}},
        RecordCase{
            "AccountantAlone", kIndustry2022, "ecf_procurador_nome = null", "", "0930", {kMaria}},
        RecordCase{"AttorneyAlone", kIndustry2022, "ecf_contador_nome = null", "", "0930", {kAna}},
        RecordCase{"SameSignatoryTwice",
                   kIndustry2022,
                   "ecf_procurador_nome = ecf_contador_nome,"
                   " ecf_procurador_cnpj_cpf = ecf_contador_cnpj_cpf,"
                   " ecf_procurador_cod_qualif = ecf_contador_cod_qualif,"
                   " ecf_procurador_crc = ecf_contador_crc,"
                   " ecf_procurador_email = ecf_contador_email,"
                   " ecf_procurador_fone = btrim(ecf_contador_fone)",
                   "",
                   "0930",
                   {kMaria}},
        // Records written only when asked for.
        RecordCase{"NoSpecialRegime", kIndustry2022, "ecf_ind_pj_hab = 'N'", "", "0021", {}},
        // (The services company is given a postal code: without one it is refused.)
        RecordCase{
            "NotAPartner", kServices2022, "ecf_ecd_tipo = 0", kServicesPostalCode, "0035", {}},
        RecordCase{"ThePartnershipItselfHasNo0035",
                   kServices2022,
                   "ecf_ecd_tipo = 2",
                   kServicesPostalCode,
                   "0035",
                   {}},
        RecordCase{"ThePartnershipItselfNamesItsCode",
                   kServices2022,
                   "ecf_ecd_tipo = 2",
                   kServicesPostalCode,
                   "0000",
                   {"|0000|LECF|0009|44555666000177|NORVA ECF FIXTURE SERVIÇOS LTDA|1|0|||"
                    "01072022|31122022|N||2|55666777000133|"}},
        // The special situation's remaining equity, a number with the decimal comma, and the
        // receipt of the file an amending file replaces.
        RecordCase{"PartialSplitAndAmendingFile",
                   kIndustry2022,
                   "ecf_sit_especial = 6, ecd_data_sit_esp = date '2022-12-31',"
                   " ecf_retificadora = 'S', ecf_num_rec = ' ABC123 '",
                   "",
                   "0000",
                   {"|0000|LECF|0009|11222333000181|NORVA ECF FIXTURE INDÚSTRIA LTDA|0|6|12,5|"
                    "31122022|01012022|31122022|S|ABC123|0||"}},
        RecordCase{"NoReceiptInAnOriginalFile",
                   kIndustry2022,
                   "ecf_num_rec = 'ABC123'",
                   "",
                   "0000",
                   {"|0000|LECF|0009|11222333000181|NORVA ECF FIXTURE INDÚSTRIA LTDA|0|0|||"
                    "01012022|31122022|N||0||"}},
        // Quarters and months of the taxation: a whole year without them, and half a year
        // computed annually on real profit.
        RecordCase{"WholeYearWithoutPeriodForms",
                   kIndustry2022,
                   "ecf_forma_trib_per = null, ecf_mes_bal_red = null",
                   "",
                   "0010",
                   {"|0010||N|1|A|01||||||||"}},
        RecordCase{"SecondHalfAnnualRealProfit",
                   kServices2022,
                   "ecf_forma_tributacao = 1, ecf_forma_apuracao = 'A', ecf_forma_trib_per = 'R',"
                   " ecf_mes_bal_red = 'E', ecf_tip_esc_pre = null, ecf_ind_rec_receita = null",
                   kServicesPostalCode,
                   "0010",
                   {"|0010||N|1|A|01|00RR|000000EEEEEE||||||"}},
        RecordCase{"QuarterlyHasNoMonthlyEstimates",
                   kIndustry2022,
                   "ecf_forma_apuracao = 'T'",
                   "",
                   "0010",
                   {"|0010||N|1|T|01|RRRR|||||||"}},
        // Blanks around a value are trimmed (a value of blanks alone is refused, the field
        // being required).
        RecordCase{"BlanksAroundTheAddress",
                   kIndustry2022,
                   "",
                   "endereco = ' RUA DAS APURAÇÕES '",
                   "0030",
                   {"|0030|2062|2599399|RUA DAS APURAÇÕES|123456||CENTRO|SP|3509502|13099000||"
                    "fiscal@industria.example|"}}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The services company's July to December, on real profit: by quarters, or annual with monthly
// balance sheets.
const char* const kSecondHalfQuarterly =
    "ecf_forma_tributacao = 1, ecf_forma_apuracao = 'T', ecf_forma_trib_per = 'R',"
    " ecf_mes_bal_red = null, ecf_tip_esc_pre = null, ecf_ind_rec_receita = null";
const char* const kSecondHalfAnnual =
    "ecf_forma_tributacao = 1, ecf_forma_apuracao = 'A', ecf_forma_trib_per = 'R',"
    " ecf_mes_bal_red = 'B', ecf_tip_esc_pre = null, ecf_ind_rec_receita = null";

// K030 lines of periods from `first` (DDMMYYYY) to the end of each month of 2022 from `from`.
std::vector<std::string> monthsFrom(const std::string& first, int from, std::string year00)
{
    static const char* const ends[] = {"31012022", "28022022", "31032022", "30042022",
                                       "31052022", "30062022", "31072022", "31082022",
                                       "30092022", "31102022", "30112022", "31122022"};
    std::vector<std::string> lines = {std::move(year00)};
    for (int m = from; m <= 12; ++m)
        lines.push_back("|K030|" + first + "|" + ends[m - 1] + "|A" + (m < 10 ? "0" : "") +
                        std::to_string(m) + "|");
    return lines;
}

const std::vector<std::string> kWholeYearQuarters = {
    "|K030|01012022|31032022|T01|", "|K030|01042022|30062022|T02|", "|K030|01072022|30092022|T03|",
    "|K030|01102022|31122022|T04|"};
const std::vector<std::string> kCoveredQuarters = {"|K030|01072022|30092022|T03|",
                                                   "|K030|01102022|31122022|T04|"};
const std::string kSecondHalfYear = "|K030|01072022|31122022|A00|";

INSTANTIATE_TEST_SUITE_P(
    Layouts, EcfRecords,
    testing::Values(
        // The computation periods of July to December: the whole year's up to layout 4, those
        // of the closing's months from layout 5 on.
        RecordCase{"QuartersLayout3", kServices2022, kSecondHalfQuarterly, kServicesPostalCode,
                   "K030", kWholeYearQuarters, 3},
        RecordCase{"QuartersLayout4", kServices2022, kSecondHalfQuarterly, kServicesPostalCode,
                   "K030", kWholeYearQuarters, 4},
        RecordCase{"QuartersLayout5", kServices2022, kSecondHalfQuarterly, kServicesPostalCode,
                   "K030", kCoveredQuarters, 5},
        RecordCase{"QuartersLayout8", kServices2022, kSecondHalfQuarterly, kServicesPostalCode,
                   "K030", kCoveredQuarters, 8},
        RecordCase{"MonthsLayout1", kServices2022, kSecondHalfAnnual, kServicesPostalCode, "K030",
                   monthsFrom("01012022", 1, kSecondHalfYear), 1},
        RecordCase{"MonthsLayout4", kServices2022, kSecondHalfAnnual, kServicesPostalCode, "K030",
                   monthsFrom("01012022", 1, kSecondHalfYear), 4},
        RecordCase{"MonthsLayout6", kServices2022, kSecondHalfAnnual, kServicesPostalCode, "K030",
                   monthsFrom("01072022", 7, kSecondHalfYear), 6},
        RecordCase{"MonthsLayout9", kServices2022, kSecondHalfAnnual, kServicesPostalCode, "K030",
                   monthsFrom("01072022", 7, kSecondHalfYear), 9},
        // The quarters and months of 0010, with the fields of each layout's record.
        RecordCase{"ParametersLayout2",
                   kServices2022,
                   kSecondHalfAnnual,
                   kServicesPostalCode,
                   "0010",
                   {"|0010||N|N|1|A|01|RRRR|BBBBBBBBBBBB|||||N||"},
                   2},
        RecordCase{"ParametersLayout3",
                   kServices2022,
                   kSecondHalfAnnual,
                   kServicesPostalCode,
                   "0010",
                   {"|0010||N|N|1|A|01|RRRR|BBBBBBBBBBBB||||||"},
                   3},
        RecordCase{"ParametersLayout4",
                   kServices2022,
                   kSecondHalfAnnual,
                   kServicesPostalCode,
                   "0010",
                   {"|0010||N|N|1|A|01|RRRR|BBBBBBBBBBBB||||||"},
                   4},
        RecordCase{"ParametersLayout6",
                   kServices2022,
                   kSecondHalfAnnual,
                   kServicesPostalCode,
                   "0010",
                   {"|0010||N|N|1|A|01|00RR|000000BBBBBB||||||"},
                   6},
        RecordCase{"ParametersLayout7",
                   kServices2022,
                   kSecondHalfAnnual,
                   kServicesPostalCode,
                   "0010",
                   {"|0010||N|1|A|01|00RR|000000BBBBBB||||||"},
                   7},
        // Layout 6's LALUR: by quarters, the periods without their lines; a taxation other than
        // real profit or its estimate, no block M at all.
        RecordCase{"LalurQuartersLayout6",
                   kIndustry2022,
                   "ecf_forma_apuracao = 'T'",
                   "",
                   "M030",
                   {"|M030|01012022|31032022|T01|", "|M030|01042022|30062022|T02|",
                    "|M030|01072022|30092022|T03|", "|M030|01102022|31122022|T04|"},
                   6},
        RecordCase{"NoLalurLinesByQuartersLayout6",
                   kIndustry2022,
                   "ecf_forma_apuracao = 'T'",
                   "",
                   "M300",
                   {},
                   6},
        RecordCase{"NoBlockMOtherwiseLayout6",
                   kIndustry2022,
                   "ecf_forma_trib_per = 'P'",
                   "",
                   "M001",
                   {},
                   6},
        RecordCase{"NoBlockMOtherwiseLayout6Closing",
                   kIndustry2022,
                   "ecf_forma_trib_per = 'P'",
                   "",
                   "M990",
                   {},
                   6},
        RecordCase{"BlockMOtherwiseLayout7",
                   kIndustry2022,
                   "ecf_forma_trib_per = 'P'",
                   "",
                   "M001",
                   {"|M001|0|"},
                   7}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Fields of a line, REG included.
std::size_t fieldCount(const std::string& line)
{
    return static_cast<std::size_t>(std::count(line.begin(), line.end(), '|')) - 1;
}

TEST_F(EcfGeneratorTest, EachLayoutWritesItsRecordsWithItsFieldCounts)
{
    struct Expected
    {
        int layout;
        std::size_t parameters, indicators, mapping, sheet; // 0010, 0020, K156, L100
        const char* registers; // which of 0021, K915, L210, M001, V001, W001, Y001 it has
    };
    const Expected layouts[] = {
        {1, 15, 31, 4, 11, ""},     {2, 15, 31, 4, 11, ""},     {3, 14, 32, 4, 11, "W"},
        {4, 14, 33, 4, 11, "VW"},   {5, 14, 33, 8, 13, "VWY"},  {6, 14, 33, 8, 13, "MVWY"},
        {7, 13, 30, 8, 13, "MVWY"}, {8, 13, 30, 8, 13, "MVWY"}, {9, 13, 30, 8, 13, "0MVWY"},
    };
    for (const Expected& e : layouts) {
        SCOPED_TRACE("layout " + std::to_string(e.layout));
        const TempFolder folder;
        const auto outcome = generate(parameters(kIndustry2022, kIndustry, folder), e.layout);
        const auto lines = fileLines(outcome.target);
        EXPECT_EQ(lines.front().substr(0, 16), "|0000|LECF|000" + std::to_string(e.layout) + "|");
        EXPECT_EQ(fieldCount(linesOf(lines, "0010").at(0)), e.parameters);
        EXPECT_EQ(fieldCount(linesOf(lines, "0020").at(0)), e.indicators);
        EXPECT_EQ(fieldCount(linesOf(lines, "K156").at(0)), e.mapping);
        EXPECT_EQ(fieldCount(linesOf(lines, "L100").at(0)), e.sheet);
        const std::string has = e.registers;
        for (const auto& [flag, reg] : std::vector<std::pair<char, std::string>>{
                 {'0', "0021"}, {'M', "M001"}, {'V', "V001"}, {'W', "W001"}, {'Y', "Y001"}})
            EXPECT_EQ(!linesOf(lines, reg).empty(), has.find(flag) != std::string::npos) << reg;
        EXPECT_EQ(outcome.totalLines, static_cast<long long>(lines.size()));
        // Each layout's file passes the structure check of its layout's tables.
        for (const auto& problem : sped::validateFile(outcome.target))
            EXPECT_TRUE(problem.remark) << problem.line << ": " << problem.message;
    }
}

TEST_F(EcfGeneratorTest, TheBranchListHoldsTheActiveBranchesTheAffiliationAndTheHeadOffice)
{
    const TempFolder folder;
    generate(parameters(kIndustry2022, kIndustry, folder));
    EXPECT_EQ(scalar(db(), "select string_agg(numero::text, ',' order by numero)"
                           "  from norva.clausula_in where chave = 3"),
              "0,31,34");
}

TEST_F(EcfGeneratorTest, TheFileIsStoredOnlyOnceItIsCompleteAtItsName)
{
    const TempFolder folder;
    auto p = parameters(kIndustry2022, kIndustry, folder);
    std::vector<std::string> stored;
    p.storeFile = [&](const std::string& target) {
        stored.push_back(target);
        const auto lines = fileLines(target);
        EXPECT_EQ(lines.empty() ? std::string() : lines.back(), "|9999|370|");
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()),
                  1);
    };
    generate(p);
    EXPECT_EQ(stored, std::vector<std::string>{p.target});
}

TEST_F(EcfGeneratorTest, AFailureLeavesTheTargetAsItWasStoresNothingAndKeepsTheCause)
{
    const TempFolder folder;
    auto p = parameters(kIndustry2022, kIndustry, folder);
    folder.write("ECF.txt", "o arquivo anterior\r\n");
    bool stored = false;
    p.storeFile = [&](const std::string&) { stored = true; };
    {
        // Block 0 stops halfway, at the special regimes.
        const ScopedSql broken(
            "alter table norva_fis.apuracao_contabil rename column ind_recine to ind_recine_x",
            "alter table norva_fis.apuracao_contabil rename column ind_recine_x to ind_recine");
        try {
            generate(p);
            ADD_FAILURE() << "the generation went through";
        } catch (const ecf::EcfGenerationError& error) {
            EXPECT_EQ(error.sqlState(), "42703");
        }
    }
    EXPECT_EQ(readBytes(p.target), "o arquivo anterior\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
    EXPECT_FALSE(stored);

    // A folder that does not exist: the file is never created.
    p.target = folder.file("sem-pasta/ECF.txt");
    try {
        generate(p);
        ADD_FAILURE() << "the generation went through";
    } catch (const ecf::EcfGenerationError& error) {
        EXPECT_THROW(std::rethrow_exception(error.cause()), sped::SpedFileError);
    }
    EXPECT_FALSE(stored);
}

// Signed cents of an amount written with the decimal comma and its indicator ("D" positive).
long long cents(const std::string& amount, const std::string& indicator)
{
    std::string text = amount;
    std::replace(text.begin(), text.end(), ',', '.');
    const long long value = std::llround(std::stold(text) * 100);
    return indicator == "C" ? -value : value;
}

std::vector<std::string> fieldsOf(const std::string& line)
{
    std::vector<std::string> found;
    std::size_t start = 1;
    for (std::size_t at; (at = line.find('|', start)) != std::string::npos; start = at + 1)
        found.push_back(line.substr(start, at - start));
    return found;
}

// A quarterly closing: the K355 lines of each quarter are its own movements of the result
// accounts before the closing entries, as the journal's items give them, and its K356 lines
// and its income statement (L300) net to the same result. The ledger closes the result on
// 31/12 only, and the generation says so of the other quarters.
TEST_F(EcfGeneratorTest, EachQuartersResultIsItsOwnMovementInK355K356AndL300)
{
    const ClosingCopy copy(kIndustry2022, 9390, "ecf_forma_apuracao = 'T', ecf_mes_bal_red = null");
    const TempFolder folder;
    const auto outcome = generate(parameters(copy.id(), kIndustry, folder));
    EXPECT_EQ(outcome.warnings,
              (std::vector<ecf::EcfWarning>{
                  {ecf::EcfWarning::Kind::QuarterNotClosed, "", {"T01", "T02", "T03"}}}));

    using Movements = std::map<std::string, std::map<std::string, long long>>;
    Movements journal;
    const auto items = db().exec(R"(
select 'T0' || extract(quarter from l.data)::text, btrim(c.classificacao),
       (sum(case when i.tipo = 'D' then i.valor else -i.valor end) * 100)::bigint
  from norva_fis.lancamento_contabil l
  join norva_fis.item_lancamento_contabil i
    on i.id_lancamento_contabil = l.id_lancamento_contabil
  join norva_fis.conta_contabil c on c.codigo_conta_contabil = i.codigo_conta_contabil
 where l.codigo_empresa = 301
   and l.origem <> 9
   and c.grupo_contas = 4
   and l.data between date '2022-01-01' and date '2022-12-31'
 group by 1, 2)",
                                 {});
    for (int i = 0; i < items.rows(); ++i)
        journal[items.text(i, 0)][items.text(i, 1)] = items.integer(i, 2);
    ASSERT_EQ(journal.size(), 4u);

    Movements k355;
    std::map<std::string, long long> k356, l300;
    std::string quarter;
    for (const auto& line : fileLines(outcome.target)) {
        const auto f = fieldsOf(line);
        if (f[0] == "K030" || f[0] == "L030")
            quarter = f[3];
        else if (f[0] == "K355")
            k355[quarter][f[1]] = cents(f[3], f[4]);
        else if (f[0] == "K356")
            k356[quarter] += cents(f[2], f[3]);
        else if (f[0] == "L300")
            l300[quarter] += cents(f[7], f[8]);
    }
    EXPECT_EQ(k355, journal);
    for (const auto& [q, accounts] : journal) {
        SCOPED_TRACE(q);
        long long net = 0;
        for (const auto& [account, value] : accounts)
            net += value;
        EXPECT_EQ(k356[q], net);
        EXPECT_EQ(l300[q], net);
    }

    // The command line tells the same on standard error, and of an account left without its
    // mapping, the periods it has a balance in.
    const ScopedSql unmapped("delete from norva_fis.conta_contabil_referencial"
                             " where id_conta_contabil_referencial = 9307",
                             "insert into norva_fis.conta_contabil_referencial"
                             " (id_conta_contabil_referencial, codigo_conta_contabil,"
                             " id_plano_contas_referencial, ano_fim) values (9307, 9311, 9307,"
                             " null)");
    const auto written = test::runProgram(std::string(APURACAO_PROGRAM) + " --database " +
                                          test::shellQuoted(test::TestDatabase::instance().url()) +
                                          " ecf --closing 9390 --output " +
                                          test::shellQuoted(folder.file("linha.txt")));
    EXPECT_EQ(written.status, 0) << written.output;
    EXPECT_TRUE(written.output.starts_with(
        "apuracao: aviso: A escrituração não tem lançamentos de encerramento do resultado no "
        "último dia dos trimestres T01, T02, T03. Os registros K355, K356 e L300 de cada "
        "trimestre trazem o resultado do próprio trimestre.\n"
        "apuracao: aviso: A conta 4.01.01.01 tem saldo nos períodos T01 e não tem conta "
        "referencial em vigor: ela fica sem os registros J051, K156 e K356 e fora dos registros "
        "L100 e L300.\n"))
        << written.output;
}

struct RefusalCase
{
    const char* name;
    long long closing;
    int company;
    const char* target; // in the test's folder; "" for none
    ecf::EcfReason reason;
};

void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.name;
}

class EcfRefusals : public EcfGeneratorTest, public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(EcfRefusals, NothingIsWritten)
{
    const RefusalCase& c = GetParam();
    const TempFolder folder;
    auto p = parameters(c.closing, c.company, folder);
    p.target = *c.target ? folder.file(c.target) : std::string();
    try {
        generate(p);
        ADD_FAILURE() << "the generation went through";
    } catch (const ecf::EcfError& error) {
        EXPECT_EQ(error.reason(), c.reason);
    }
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

INSTANTIATE_TEST_SUITE_P(Requests, EcfRefusals,
                         testing::Values(RefusalCase{"NoSuchClosing", 9399, kIndustry, "ECF.txt",
                                                     ecf::EcfReason::ClosingNotFound},
                                         RefusalCase{"AnotherCompanysClosing", kIndustry2022,
                                                     kServices, "ECF.txt",
                                                     ecf::EcfReason::CompanyMismatch},
                                         RefusalCase{"NoFileName", kIndustry2022, kIndustry, "",
                                                     ecf::EcfReason::TargetMissing}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// A company or closing without what a required field of block 0 takes is refused before any
// file is created, with one message that names every field missing; the folder is left as it
// was.
TEST_F(EcfGeneratorTest, MissingRequiredDataIsRefusedNamingEveryFieldBeforeAnyFile)
{
    const struct
    {
        const char* name;
        long long from;
        const char* closingChanges;
        const char* companyChanges;
        const char* fields;
        const char* worded; // as the message lists them
    } cases[] = {
        // The services company has no postal code, so no municipality either.
        {"NoPostalCode", kServices2022, "", "", "0030 COD_MUN, 0030 CEP", "0030 COD_MUN, 0030 CEP"},
        {"NoLegalNatureCnaeOrSignatory", kIndustry2022,
         "ecf_contador_nome = null, ecf_procurador_nome = null",
         "natureza_estabelecimento = null, cnae = null", "0030 COD_NAT, 0030 CNAE_FISCAL, 0930",
         "0030 COD_NAT, 0030 CNAE_FISCAL, 0930 (nenhum signatário)"},
        {"ALoneBlankAddress", kIndustry2022, "", "endereco = ' '", "0030 ENDERECO",
         "0030 ENDERECO"},
        {"ASignatoryWithoutEmailAndTheQuestionnaireLeftOpen", kIndustry2022,
         "ecf_procurador_email = null, ecf_ind_roy_rec = null", "", "0020 IND_ROY_REC, 0930 EMAIL",
         "0020 IND_ROY_REC, 0930 EMAIL"},
        // A file that follows a filed one names that one's receipt.
        {"ARectifyingFileWithoutTheReceipt", kIndustry2022,
         "ecf_retificadora = 'S', ecf_num_rec = null", "", "0000 NUM_REC", "0000 NUM_REC"},
        {"AChangeOfTaxationWithABlankReceipt", kIndustry2022,
         "ecf_retificadora = 'F', ecf_num_rec = ' '", "", "0000 NUM_REC", "0000 NUM_REC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const long long company = c.from == kIndustry2022 ? kIndustry : kServices;
        const ClosingCopy copy(c.from, 9390, c.closingChanges);
        std::optional<ScopedSql> companyChange;
        if (*c.companyChanges) {
            const std::string saved =
                scalar(db(),
                       "select format('update norva_fis.empresa set natureza_estabelecimento = %L,"
                       " cnae = %L, endereco = %L where codigo_empresa = %s',"
                       " natureza_estabelecimento, cnae, endereco, codigo_empresa)"
                       "  from norva_fis.empresa where codigo_empresa = $1::int",
                       {std::to_string(company)});
            companyChange.emplace(std::string("update norva_fis.empresa set ") + c.companyChanges +
                                      " where codigo_empresa = " + std::to_string(company),
                                  saved);
        }
        const TempFolder folder;
        auto p = parameters(copy.id(), static_cast<int>(company), folder);
        folder.write("ECF.txt", "o arquivo anterior\r\n");
        bool stored = false;
        p.storeFile = [&](const std::string&) { stored = true; };
        try {
            generate(p);
            ADD_FAILURE() << "the generation went through";
        } catch (const ecf::EcfError& error) {
            EXPECT_EQ(error.reason(), ecf::EcfReason::RequiredDataMissing);
            EXPECT_EQ(error.value(), c.fields);
            EXPECT_EQ(ecf::EcfMessages::reason(error).toStdString(),
                      "Faltam na Apuração Contábil " + std::to_string(copy.id()) +
                          " ou no cadastro da sua empresa os dados destes campos obrigatórios do "
                          "SPED ECF (registro e campo): " +
                          std::string(c.worded) + ". Por favor, informe-os.");
        }
        EXPECT_EQ(readBytes(p.target), "o arquivo anterior\r\n");
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()),
                  1);
        EXPECT_FALSE(stored);
    }
}

TEST_F(EcfGeneratorTest, AClosingAnotherSessionWritesIsRefused)
{
    norva::db::Connection other = TestDatabase::instance().openSession();
    const sped::GenerationLock held(other, sped::GenerationLock::File::Ecf, kIndustry2022);
    ASSERT_TRUE(held.held());
    const TempFolder folder;
    try {
        generate(parameters(kIndustry2022, kIndustry, folder));
        ADD_FAILURE() << "the generation went through";
    } catch (const ecf::EcfError& error) {
        EXPECT_EQ(error.reason(), ecf::EcfReason::GenerationRunning);
    }
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

} // namespace

namespace {

std::string apuracao(const std::string& arguments)
{
    return std::string(APURACAO_PROGRAM) + " --database " +
           test::shellQuoted(test::TestDatabase::instance().url()) + " " + arguments;
}

TEST_F(EcfGeneratorTest, TheCommandLineWritesStoresAndValidatesTheFileAndTellsWhyItCannot)
{
    const TempFolder folder;
    const std::string target = folder.file("ECF.txt");
    db().exec("update norva_fis.apuracao_contabil set ecf_arquivo_gerado = null"
              " where id_apuracao_contabil = 9301");

    const auto written = test::runProgram(
        apuracao("ecf --closing 9301 --output " + test::shellQuoted(target) + " --store"));
    EXPECT_EQ(written.status, 0) << written.output;
    EXPECT_EQ(written.output, target + ": 370 linhas\n");
    const std::string expected = readBytes(fixtureDir() / "expected" / "industria-2022.txt");
    EXPECT_EQ(readBytes(target), expected);
    EXPECT_EQ(scalar(db(),
                     "select ecf_arquivo_gerado = $1 from norva_fis.apuracao_contabil"
                     " where id_apuracao_contabil = 9301",
                     {sped::fromWindows1252(expected)}),
              "t");
    const auto validated = test::runProgram(apuracao("validate " + test::shellQuoted(target)));
    EXPECT_EQ(validated.status, 0) << validated.output;

    const std::string other = folder.file("outro.txt");
    const auto refused = test::runProgram(
        apuracao("ecf --closing 9399 --output " + test::shellQuoted(other) + " --store"));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.output, "apuracao: A Apuração Contábil 9399 não existe.\n");
    EXPECT_FALSE(fs::exists(other));
    // The services company has no postal code: refused with what is missing, nothing written.
    const auto incomplete =
        test::runProgram(apuracao("ecf --closing 9302 --output " + test::shellQuoted(other)));
    EXPECT_EQ(incomplete.status, 1);
    EXPECT_EQ(incomplete.output,
              "apuracao: Faltam na Apuração Contábil 9302 ou no cadastro da sua empresa os dados "
              "destes campos obrigatórios do SPED ECF (registro e campo): 0030 COD_MUN, 0030 "
              "CEP. Por favor, informe-os.\n");
    EXPECT_FALSE(fs::exists(other));
    {
        // A year of layout 8 is written in layout 8, unless another is asked for.
        const ScopedSql earlier("update norva_fis.apuracao_contabil set data_inicial = date "
                                "'2021-01-01', data_final = date '2021-12-31'"
                                " where id_apuracao_contabil = 9301",
                                "update norva_fis.apuracao_contabil set data_inicial = date "
                                "'2022-01-01', data_final = date '2022-12-31'"
                                " where id_apuracao_contabil = 9301");
        const auto ofItsYear =
            test::runProgram(apuracao("ecf --closing 9301 --output " + test::shellQuoted(other)));
        EXPECT_EQ(ofItsYear.status, 0) << ofItsYear.output;
        EXPECT_EQ(fileLines(other).front().substr(0, 16), "|0000|LECF|0008|");
        const auto asked = test::runProgram(
            apuracao("ecf --closing 9301 --layout 9 --output " + test::shellQuoted(other)));
        EXPECT_EQ(asked.status, 0) << asked.output;
        EXPECT_EQ(fileLines(other).front().substr(0, 16), "|0000|LECF|0009|");
        fs::remove(other);
    }

    const auto usage = test::runProgram(apuracao("ecf --closing 9302"));
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.output.find("ecf needs --closing ID and --output FILE"), std::string::npos)
        << usage.output;
}

} // namespace
