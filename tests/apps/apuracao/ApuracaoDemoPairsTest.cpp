// The ECD and the ECF of the demo's 2022 closings, both written by the tool as a user writes
// them: compared, none differs for the files of one closing, and the one mapping changed
// between the two generations is listed when it is; shown, the PDF holds every line of their
// statements.
#include "ProgramRun.h"
#include "TestDatabase.h"
#include "demo/DemoGenerator.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using norva::test::ProgramOutcome;
using norva::test::shellQuoted;
using norva::test::TestDatabase;

ProgramOutcome apuracao(const std::string& arguments)
{
    return norva::test::runProgram(std::string(APURACAO_PROGRAM) + " --database " +
                                   shellQuoted(TestDatabase::instance().url()) + " " + arguments);
}

std::string scalar(const std::string& sql, const std::vector<norva::db::Param>& params = {})
{
    return norva::test::scalar(TestDatabase::instance().conn(), sql, params);
}

class ApuracaoDemoPairs : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        norva::demo::DemoGenerator(TestDatabase::instance().conn(), norva::demo::DemoOptions{})
            .generate();
    }

    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path() /
                   ("norva-compare-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string file(const std::string& name) const { return (m_folder / name).string(); }

    // Writes the file of a closing with the tool; the test stops when it is not written.
    void write(const char* kind, const std::string& closing, const std::string& target)
    {
        const ProgramOutcome o = apuracao(std::string(kind) + " --closing " + closing +
                                          (kind == std::string("ecd") ? " --natures 1" : "") +
                                          " --output " + shellQuoted(target));
        ASSERT_EQ(o.status, 0) << o.output;
    }

    std::filesystem::path m_folder;
};

TEST_F(ApuracaoDemoPairs, theEcdAndTheEcfOfEachClosingOf2022DifferInNothing)
{
    const auto closings =
        TestDatabase::instance().conn().exec("select id_apuracao_contabil"
                                             "  from norva_fis.apuracao_contabil"
                                             " where data_inicial = date '2022-01-01' order by 1");
    ASSERT_GE(closings.rows(), 2);
    for (int r = 0; r < closings.rows(); ++r) {
        const std::string id = closings.text(r, 0);
        SCOPED_TRACE("closing " + id);
        const std::string ecd = file("ECD-" + id + ".txt"), ecf = file("ECF-" + id + ".txt");
        ASSERT_NO_FATAL_FAILURE(write("ecd", id, ecd));
        ASSERT_NO_FATAL_FAILURE(write("ecf", id, ecf));
        const ProgramOutcome o = apuracao("compare " + shellQuoted(ecd) + " " + shellQuoted(ecf));
        EXPECT_EQ(o.output, ecd + " e " + ecf + ": nenhuma diferença entre a ECD e a ECF\n");
        EXPECT_EQ(o.status, 0);
    }
    // The ECD of one closing against the ECF of another company's is refused, not compared.
    const std::string first = closings.text(0, 0), second = closings.text(1, 0);
    const ProgramOutcome other = apuracao("compare " + shellQuoted(file("ECD-" + first + ".txt")) +
                                          " " + shellQuoted(file("ECF-" + second + ".txt")));
    EXPECT_EQ(other.status, 1);
    EXPECT_NE(other.output.find("não são da mesma apuração, nada foi comparado."),
              std::string::npos)
        << other.output;
    EXPECT_EQ(std::count(other.output.begin(), other.output.end(), '\n'), 1) << other.output;
}

// The mapping of a bank account changed after the ECD was written: the ECF maps it to the
// referential code of the cash accounts, and that is the one difference listed.
TEST_F(ApuracaoDemoPairs, aMappingChangedBetweenTheTwoGenerationsIsTheOneDifferenceListed)
{
    const std::string id = scalar("select min(id_apuracao_contabil)"
                                  "  from norva_fis.apuracao_contabil"
                                  " where data_inicial = date '2022-01-01'");
    const std::string ecd = file("ECD.txt"), ecf = file("ECF.txt");
    ASSERT_NO_FATAL_FAILURE(write("ecd", id, ecd));

    const std::string mapping = R"(
        select r.id_conta_contabil_referencial, r.id_plano_contas_referencial
          from norva_fis.conta_contabil_referencial r
          join norva_fis.conta_contabil c on c.codigo_conta_contabil = r.codigo_conta_contabil
          join norva_fis.apuracao_contabil a on a.codigo_empresa = c.codigo_empresa
         where a.id_apuracao_contabil = $1::bigint and btrim(c.classificacao) = $2
           and r.ano_fim is null)";
    auto& conn = TestDatabase::instance().conn();
    const auto bank = conn.exec(mapping, {id, std::string("1.01.01.02.001")});
    const auto cash = conn.exec(mapping, {id, std::string("1.01.01.01.001")});
    ASSERT_EQ(bank.rows(), 1);
    ASSERT_EQ(cash.rows(), 1);
    const auto remap = [&](const std::string& to) {
        conn.exec("update norva_fis.conta_contabil_referencial"
                  "   set id_plano_contas_referencial = $2::int"
                  " where id_conta_contabil_referencial = $1::int",
                  {bank.text(0, 0), to});
    };
    remap(cash.text(0, 1));
    write("ecf", id, ecf);
    remap(bank.text(0, 1));

    const ProgramOutcome o = apuracao("compare " + shellQuoted(ecd) + " " + shellQuoted(ecf));
    EXPECT_EQ(o.status, 1);
    const std::string listed =
        "A conta \"1.01.01.02.001\" é mapeada nos códigos referenciais "
        "\"1.01.01.01.01\" na ECF (J051) e \"1.01.01.02.01\" na ECD (I051).\n"
        "1 diferença entre a ECD e a ECF\n";
    ASSERT_GE(o.output.size(), listed.size()) << o.output;
    EXPECT_EQ(o.output.substr(o.output.size() - listed.size()), listed) << o.output;
    EXPECT_EQ(std::count(o.output.begin(), o.output.end(), '\n'), 2) << o.output;
}

// The fields of the records of a register, in file order.
std::vector<std::vector<std::string>> recordsOf(const std::string& path, const std::string& reg)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::vector<std::string>> found;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("|" + reg + "|", 0) != 0)
            continue;
        std::vector<std::string> fields;
        std::stringstream parts(line.substr(1));
        for (std::string field; std::getline(parts, field, '|');)
            fields.push_back(field);
        found.push_back(fields);
    }
    return found;
}

// "16804532,46" and "D" as the statements show them: "16.804.532,46 D".
std::string shownAmount(const std::string& amount, const std::string& side)
{
    const std::size_t comma = amount.find(',');
    const std::string whole = amount.substr(0, comma);
    std::string fraction = comma == std::string::npos ? "" : amount.substr(comma + 1);
    fraction.resize(2, '0');
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += '.';
        grouped += whole[i];
    }
    return grouped + "," + fraction + " " + side;
}

// The quarterly company's books: every line of the balance sheets in the PDF by its code, every
// total with its final balance, each statement's title, and its pages drawn for people to see.
TEST_F(ApuracaoDemoPairs, thePreviewOfEachFileHoldsEveryLineOfItsStatementsAndTheirTotals)
{
    const std::string id = scalar("select min(id_apuracao_contabil)"
                                  "  from norva_fis.apuracao_contabil"
                                  " where data_inicial = date '2022-01-01'"
                                  "   and ecf_forma_apuracao = 'T'");
    std::filesystem::create_directories(SCREENSHOT_DIR);
    struct Book
    {
        const char* kind;
        const char* balanceSheet; // the register of its balance sheet lines
        int code, total, finalAmount, finalSide;
        const char* totalValue;
        std::vector<std::pair<const char*, const char*>> titles; // register, title
    };
    const Book books[] = {
        {"ecd",
         "J100",
         1,
         2,
         9,
         10,
         "T",
         {{"J100", "Balanço Patrimonial"}, {"J150", "Demonstração do Resultado do Exercício"}}},
        {"ecf",
         "L100",
         1,
         3,
         11,
         12,
         "S",
         {{"L100", "Balanço Patrimonial"},
          {"L300", "Demonstração do Resultado do Exercício"},
          {"M300", "Demonstração do Lucro Real (LALUR, parte A)"},
          {"M350", "Demonstração da Base de Cálculo da CSLL (LACS, parte A)"}}},
    };
    for (const Book& book : books) {
        SCOPED_TRACE(book.kind);
        const std::string source = file(std::string(book.kind) + ".txt");
        const std::string pdf = file(std::string(book.kind) + ".pdf");
        ASSERT_NO_FATAL_FAILURE(write(book.kind, id, source));
        const ProgramOutcome shown =
            apuracao("preview " + shellQuoted(source) + " --output " + shellQuoted(pdf));
        ASSERT_EQ(shown.status, 0) << shown.output;
        const std::string text =
            norva::test::runProgram(std::string(PDFTOTEXT) + " " + shellQuoted(pdf) + " -").output;

        for (const auto& [reg, title] : book.titles) {
            if (!recordsOf(source, reg).empty()) {
                EXPECT_NE(text.find(title), std::string::npos) << title;
            }
        }
        const auto lines = recordsOf(source, book.balanceSheet);
        ASSERT_FALSE(lines.empty());
        int totals = 0;
        for (const auto& line : lines) {
            EXPECT_NE(text.find(line[book.code]), std::string::npos) << line[book.code];
            if (line[book.total] != book.totalValue)
                continue;
            ++totals;
            const std::string total = shownAmount(line[book.finalAmount], line[book.finalSide]);
            EXPECT_NE(text.find(total), std::string::npos) << line[book.code] << " " << total;
        }
        // The ECF's L100 holds analytic lines only; the ECD's J100 adds them up.
        if (book.kind == std::string("ecd")) {
            EXPECT_GT(totals, 0);
        }
        // Each period's statements from a page of their own, the pages numbered through.
        EXPECT_NE(text.find("Pag.: 2"), std::string::npos);
        const ProgramOutcome pictures = norva::test::runProgram(
            std::string(PDFTOPPM) + " -r 60 -png -l 3 " + shellQuoted(pdf) + " " +
            shellQuoted(std::string(SCREENSHOT_DIR) + "/preview-" + book.kind + "-2022"));
        EXPECT_EQ(pictures.status, 0) << pictures.output;
    }
}

} // namespace
