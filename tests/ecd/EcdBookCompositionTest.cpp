// What each book form's file holds, against the composition of the books of the ECD layout:
// no register the form may not have, every register the form must have, and block 9 counting
// what is there. The fixture's book and the holding's consolidated book in every form.
#include "EcdGeneration.h"

#include <map>
#include <set>
#include <sstream>

namespace {

using namespace norva::test::ecdgen;
using norva::ecd::EcdParameters;

// The layout's composition of the books for the registers the engine writes: for the forms
// G, R, A, B and Z in this order, "O" required, "F" optional, "N" forbidden. A required
// register of a group is required only when the register named in `when` is in the file.
struct Composition
{
    const char* forms;
    const char* when = nullptr;
};

const std::map<std::string, Composition> kComposition = {
    {"0000", {"OOOOO"}},         {"0001", {"OOOOO"}},         {"0007", {"OOOOO"}},
    {"0990", {"OOOOO"}},         {"I001", {"OOOOO"}},         {"I010", {"OOOOO"}},
    {"I012", {"NOOFO"}},         {"I015", {"NOOFO"}},         {"I030", {"OOOOO"}},
    {"I050", {"OOOOF"}},         {"I051", {"FFFFF"}},         {"I052", {"FFNFN"}},
    {"I075", {"FFFNF"}},         {"I100", {"FFFFF"}},         {"I150", {"OOFOF"}},
    {"I155", {"OOFOF", "I150"}}, {"I200", {"OOONN"}},         {"I250", {"OOONN", "I200"}},
    {"I300", {"NNNON"}},         {"I310", {"NNNON", "I300"}}, {"I350", {"FFNFN"}},
    {"I355", {"FFNFN"}},         {"I500", {"NNNNO"}},         {"I510", {"NNNNO"}},
    {"I550", {"NNNNO"}},         {"I555", {"NNNNF"}},         {"I990", {"OOOOO"}},
    {"J001", {"OOOOO"}},         {"J005", {"FFNFN"}},         {"J100", {"FFNFN"}},
    {"J150", {"FFNFN"}},         {"J801", {"FFFFF"}},         {"J900", {"OOOOO"}},
    {"J930", {"OOOOO"}},         {"J932", {"FFFFF"}},         {"J990", {"OOOOO"}},
    {"K001", {"FFNFN"}},         {"K030", {"OONON", "K001"}}, {"K100", {"OONON", "K001"}},
    {"K200", {"OONON", "K001"}}, {"K210", {"FFNFN"}},         {"K300", {"OONON", "K001"}},
    {"K310", {"FFNFN"}},         {"K315", {"OONON", "K310"}}, {"K990", {"FFNFN"}},
    {"9001", {"OOOOO"}},         {"9900", {"OOOOO"}},         {"9990", {"OOOOO"}},
    {"9999", {"OOOOO"}},
};

char composition(const std::string& reg, char form)
{
    static const std::string kForms = "GRABZ";
    const auto found = kComposition.find(reg);
    return found == kComposition.end() ? '?' : found->second.forms[kForms.find(form)];
}

struct CompositionCase
{
    const char* name;
    char form;
    std::vector<int> natures; // "Natureza do Livro" boxes ticked, 1 to 12
    bool consolidated;        // the holding's consolidated closing, else the fixture's book
};

void PrintTo(const CompositionCase& c, std::ostream* out)
{
    *out << c.name;
}

const CompositionCase kCases[] = {
    {"DiarioGeral", 'G', {}, false},
    {"DiarioResumido", 'R', {3, 5}, false},
    {"DiarioAuxiliar", 'A', {11}, false},
    {"BalancetesDiarios", 'B', {1}, false},
    {"RazaoAuxiliar", 'Z', {11}, false},
    {"ConsolidadoDiarioGeral", 'G', {}, true},
    {"ConsolidadoDiarioResumido", 'R', {1}, true},
    {"ConsolidadoDiarioAuxiliar", 'A', {12}, true},
    {"ConsolidadoRazaoAuxiliar", 'Z', {11}, true},
};

class EcdBookCompositionTest : public ::testing::TestWithParam<CompositionCase>
{
protected:
    static void SetUpTestSuite() { fixture::loadEcdFixture(db()); }
};

TEST_P(EcdBookCompositionTest, TheFileHoldsWhatItsBookFormMayAndMustHold)
{
    const CompositionCase& c = GetParam();
    TempFolder folder;
    EcdParameters p = bookParameters(folder);
    if (c.consolidated) {
        p.company = fixture::kHolding;
        p.closingId = fixture::kConsolidatedClosing2022;
        p.branchLines = {"0"};
    }
    for (int box : c.natures)
        p.natures.at(static_cast<std::size_t>(box - 1)) = true;
    {
        BookForm form(p.company, std::string(1, c.form));
        generate(p);
    }
    const EcdFile file = EcdFile::read(p.target);
    const auto registers = file.registers();
    const std::set<std::string> present(registers.begin(), registers.end());

    for (const auto& reg : present) {
        const char rule = composition(reg, c.form);
        EXPECT_NE(rule, '?') << reg << " is no register this test knows";
        EXPECT_NE(rule, 'N') << reg << " is forbidden to book form " << c.form;
    }
    for (const auto& [reg, rule] : kComposition) {
        const bool required = composition(reg, c.form) == 'O' &&
                              (rule.when == nullptr || present.count(rule.when) > 0);
        EXPECT_TRUE(!required || present.count(reg))
            << reg << " is required of book form " << c.form;
    }
    // The consolidation is declared exactly when the book holds it.
    EXPECT_EQ(fieldsOf(file.single("0000")).at(19), present.count("K001") ? "S" : "N");
    EXPECT_EQ(present.count("K001") > 0, c.consolidated && (c.form == 'G' || c.form == 'R'));
    // Block 9 counts the registers there are, and the line totals hold.
    for (const auto& reg : kComposition)
        EXPECT_EQ(file.count9900(reg.first),
                  std::count(registers.begin(), registers.end(), reg.first))
            << reg.first;
    // The journals' months are out by the fixture's orphan account, which the golden files'
    // test states exactly; nothing else may be wrong.
    std::istringstream problems(problemsOf(p.target));
    for (std::string line; std::getline(problems, line);)
        EXPECT_NE(line.find(" (I155) somam 4000,00 C; a soma deve ser zero."), std::string::npos)
            << line;
}

INSTANTIATE_TEST_SUITE_P(BookForms, EcdBookCompositionTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CompositionCase>& test) {
                             return std::string(test.param.name);
                         });

} // namespace
