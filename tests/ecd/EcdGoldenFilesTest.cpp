// The ECD files of the hand-made fixture, compared byte for byte with the expected files
// worked out by hand (tests/fixtures/ecd/expected), one case per book form and the
// consolidated book of the holding, with what the structure validator says of each.
#include "EcdGeneration.h"

#include <memory>
#include <sstream>

using namespace norva::test::ecdgen;
using norva::db::Date;

namespace {

struct GoldenCase
{
    const char* name;     // names the test
    const char* expected; // file under tests/fixtures/ecd/expected
    int company;
    long long closing;
    const char* bookForm;     // the company's FORMA_ESCRITURACAO_SPED while generating
    std::vector<int> natures; // "Natureza do Livro" boxes ticked, 1 to 12
    std::vector<std::string> branches;
};

void PrintTo(const GoldenCase& c, std::ostream* out)
{
    *out << c.name;
}

const GoldenCase kCases[] = {
    {"DiarioGeral",
     "G.txt",
     fixture::kHeadCompany,
     fixture::kClosing2022,
     "G",
     {},
     {"0", "1", "2"}},
    {"DiarioResumidoComBancosEFornecedores",
     "R.txt",
     fixture::kHeadCompany,
     fixture::kClosing2022,
     "R",
     {3, 5},
     {"0", "1", "2"}},
    {"BalancetesDiarios",
     "B.txt",
     fixture::kHeadCompany,
     fixture::kClosing2022,
     "B",
     {1},
     {"0", "1", "2"}},
    {"RazaoAuxiliar",
     "Z.txt",
     fixture::kHeadCompany,
     fixture::kClosing2022,
     "Z",
     {11},
     {"0", "1", "2"}},
    {"ConsolidadoDaHolding",
     "K.txt",
     fixture::kHolding,
     fixture::kConsolidatedClosing2022,
     "G",
     {},
     {"0"}},
};

// Windows-1252 text shown as UTF-8, control characters escaped, so a failing line reads as
// the file means it.
std::string readable(const std::string& bytes)
{
    std::string out;
    for (const char c : norva::sped::fromWindows1252(bytes)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\r') {
            out += "\\r";
        } else if (byte < 0x20 || byte == 0x7F) {
            static const char* const digits = "0123456789ABCDEF";
            out += "\\x";
            out += digits[byte >> 4];
            out += digits[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

// Lines split at LF, each keeping its CR so that a wrong line end shows.
std::vector<std::string> linesOf(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (start < bytes.size()) {
        std::string::size_type end = bytes.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start) + "<no line end>");
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Empty when both are the same bytes; otherwise the first line that differs, both ways.
std::string firstDifference(const std::string& expected, const std::string& got)
{
    if (expected == got)
        return {};
    const std::vector<std::string> want = linesOf(expected);
    const std::vector<std::string> have = linesOf(got);
    std::ostringstream out;
    out << "expected " << want.size() << " lines, got " << have.size() << "\n";
    for (std::size_t i = 0; i < std::max(want.size(), have.size()); ++i) {
        const std::string w = i < want.size() ? readable(want[i]) : "<no line>";
        const std::string h = i < have.size() ? readable(have[i]) : "<no line>";
        if (w != h) {
            out << "first difference at line " << i + 1 << ":\n  expected: " << w
                << "\n  got:      " << h;
            return out.str();
        }
    }
    return out.str() + "same lines, different bytes";
}

long long lineCount(const std::string& bytes)
{
    long long n = 0;
    for (std::string::size_type at = bytes.find("\r\n"); at != std::string::npos;
         at = bytes.find("\r\n", at + 2))
        ++n;
    return n;
}

// The orphan account of the fixture (1.02, with 4,000.00 debit from 2021) is left out of the
// books, so each month of the journals' balances is 4,000.00 short on the debit side.
std::string orphanImbalance(const std::vector<long long>& monthLines)
{
    static const char* const months[] = {
        "01/01/2022 a 31/01/2022", "01/02/2022 a 28/02/2022", "01/03/2022 a 31/03/2022",
        "01/04/2022 a 30/04/2022", "01/05/2022 a 31/05/2022", "01/06/2022 a 30/06/2022",
        "01/07/2022 a 31/07/2022", "01/08/2022 a 31/08/2022", "01/09/2022 a 30/09/2022",
        "01/10/2022 a 31/10/2022", "01/11/2022 a 30/11/2022", "01/12/2022 a 31/12/2022"};
    std::string text;
    for (std::size_t m = 0; m < monthLines.size(); ++m) {
        const std::string line = "line " + std::to_string(monthLines[m]) + ": Os saldos ";
        const std::string period = " do período de " + std::string(months[m]) +
                                   " (I155) somam 4000,00 C; a soma deve ser zero.\n";
        text += line + "iniciais" + period + line + "finais" + period;
    }
    return text;
}

// What the validator says of each golden file: clean, but for the orphan account's balance in
// the journals, whose months must sum to zero.
std::string expectedProblems(const GoldenCase& c)
{
    const std::string name = c.expected;
    if (name == "G.txt")
        return orphanImbalance({47, 54, 62, 70, 78, 86, 94, 102, 110, 118, 126, 134});
    if (name == "R.txt")
        return orphanImbalance({51, 58, 66, 74, 82, 90, 98, 106, 114, 122, 130, 138});
    return "";
}

class EcdGoldenFilesTest : public ::testing::TestWithParam<GoldenCase>
{
protected:
    static void SetUpTestSuite()
    {
        fixture::loadEcdFixture(db());
        // Written as the suite's users write it: a login of their own in the module's role.
        const auto login = norva::test::TestDatabase::instance().moduleLogin("ecd");
        moduleSession =
            std::make_unique<norva::db::Connection>(norva::db::Connection::open(login.url));
        moduleSession->exec("set role norva_user");
    }
    static void TearDownTestSuite() { moduleSession.reset(); }

    static std::unique_ptr<norva::db::Connection> moduleSession;
};

std::unique_ptr<norva::db::Connection> EcdGoldenFilesTest::moduleSession;

TEST_P(EcdGoldenFilesTest, WritesExactlyTheFileWorkedOutByHand)
{
    const GoldenCase& c = GetParam();
    const std::string expected = fixture::readFileBytes(fixture::expectedFile(c.expected));
    TempFolder folder;

    norva::ecd::EcdParameters params;
    params.closingId = c.closing;
    params.company = c.company;
    params.initialDate = Date(2022, 1, 1);
    params.finalDate = Date(2022, 12, 31);
    params.order = "1";
    params.branchLines = c.branches;
    for (int box : c.natures)
        params.natures.at(static_cast<std::size_t>(box - 1)) = true;
    params.target = folder.file("ECD.txt");
    params.storeInClosing = false;

    norva::ecd::EcdOutcome outcome;
    {
        BookForm form(c.company, c.bookForm);
        norva::sped::NoProgress progress;
        outcome = norva::ecd::EcdGenerator(*moduleSession, norva::ecd::EcdLayout::layout9())
                      .generate(params, progress);
    }

    const std::string got = fixture::readFileBytes(params.target);
    const std::string difference = firstDifference(expected, got);
    EXPECT_TRUE(difference.empty()) << difference;
    EXPECT_TRUE(outcome.totalsFilled);
    EXPECT_EQ(outcome.totalLines, lineCount(expected));
    EXPECT_EQ(problemsOf(params.target), expectedProblems(c));

    // Only the target remains: no temporary or stamped copy is left behind.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"ECD.txt"});
}

INSTANTIATE_TEST_SUITE_P(BookForms, EcdGoldenFilesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& test) {
                             return std::string(test.param.name);
                         });

} // namespace
