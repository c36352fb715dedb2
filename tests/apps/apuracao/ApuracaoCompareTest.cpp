// The comparison of the ECD and the ECF of the demo's 2022 closings, both written by the tool
// as a user writes them: none for the files of one closing, and the one mapping changed
// between the two generations when it is.
#include "ProgramRun.h"
#include "TestDatabase.h"
#include "demo/DemoGenerator.h"

#include <filesystem>
#include <gtest/gtest.h>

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

class ApuracaoCompare : public testing::Test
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

TEST_F(ApuracaoCompare, theEcdAndTheEcfOfEachClosingOf2022DifferInNothing)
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
TEST_F(ApuracaoCompare, aMappingChangedBetweenTheTwoGenerationsIsTheOneDifferenceListed)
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

} // namespace
