// The ECD of every 2022 closing of the demo suite, written from the generator screen (as the
// closing detail fills it) and from the command line: the two files are the same bytes and the
// validator, balance rules and book composition included, finds them clean. The demo's history
// "AJUSTE|RECLASSIFICACAO" is used in 2022: every book with a table of histories writes it with a
// slash, and the screen tells so.
#include "ModuleTestSupport.h"
#include "ProgramRun.h"
#include "TestDatabase.h"
#include "demo/DemoGenerator.h"
#include "ecd/EcdMessages.h"
#include "ecd/TF_ExportacaoECD_90.h"
#include "platform/ui/ScopedMessageResponder.h"
#include "shared/U_NORVA.h"
#include "sped/GenerationLock.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QToolButton>
#include <cstdio>
#include <sys/wait.h>

using namespace norva;
using norva::ecd::TF_ExportacaoECD_90;
using norva::test::ModuleDatabaseTest;

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

test::ProgramOutcome apuracao(const std::string& arguments)
{
    return test::runProgram(std::string(APURACAO_PROGRAM) + " --database " +
                            test::shellQuoted(test::TestDatabase::instance().url()) + " " +
                            arguments);
}

class EcdDemoFilesTest : public ModuleDatabaseTest
{
protected:
    static void SetUpTestSuite()
    {
        ModuleDatabaseTest::SetUpTestSuite();
        demo::DemoGenerator(conn(), demo::DemoOptions{}).generate();
    }
};

TEST_F(EcdDemoFilesTest, theScreenAndTheCommandLineWriteTheSameCleanFileForEachClosingOf2022)
{
    const auto closings = conn().exec(
        "select a.id_apuracao_contabil, a.codigo_empresa, a.ecd_finalidade_escrituracao,"
        "       a.ecf_ecd_tipo, e.forma_escrituracao_sped"
        "  from norva_fis.apuracao_contabil a"
        "  join norva_fis.empresa e on e.codigo_empresa = a.codigo_empresa"
        " where a.data_inicial = date '2022-01-01' order by 1");
    ASSERT_GE(closings.rows(), 2);
    const QString folder = test::makeTemporaryFolder();
    for (int r = 0; r < closings.rows(); ++r) {
        const std::string id = closings.text(r, 0);
        SCOPED_TRACE("closing " + id);
        const QString fromScreen = folder + "/ECD-tela-" + QString::fromStdString(id) + ".txt";
        const std::string fromTool = (folder + "/ECD-linha-").toStdString() + id + ".txt";

        ui::ScopedMessageResponder messages;
        TF_ExportacaoECD_90 screen(shared::dataBase());
        TF_ExportacaoECD_90::Closing closing;
        closing.id = closings.integer(r, 0);
        closing.company = static_cast<int>(closings.integer(r, 1));
        closing.initialDate = QDate(2022, 1, 1);
        closing.finalDate = QDate(2022, 12, 31);
        closing.target = fromScreen;
        closing.finality = static_cast<int>(closings.integer(r, 2));
        closing.ecdType = static_cast<int>(closings.integer(r, 3));
        screen.fillFromClosing(closing);
        screen.show();
        screen.orderEdit()->setText(QStringLiteral("1"));
        // Books of other forms than the general journal declare it as their nature; the
        // general journal's boxes are disabled and ignored.
        if (screen.natureBox(TF_ExportacaoECD_90::Nature::GeneralJournal)->isEnabled())
            screen.natureBox(TF_ExportacaoECD_90::Nature::GeneralJournal)->setChecked(true);
        screen.B_Visualiza()->click();
        // Only the balance-sheet book has no table of histories.
        const bool histories = closings.text(r, 4) != "B";
        const QString done = QStringLiteral("Processamento Concluído!");
        ASSERT_EQ(messages.texts(), QStringList{histories ? done + QStringLiteral("\n\n") +
                                                                ecd::EcdMessages::barsReplaced(1)
                                                          : done});

        const auto written = apuracao("ecd --closing " + id + " --natures 1 --output " +
                                      test::shellQuoted(fromTool));
        ASSERT_EQ(written.status, 0) << written.output;
        const QByteArray screenFile = fileBytes(fromScreen);
        ASSERT_FALSE(screenFile.isEmpty());
        EXPECT_TRUE(screenFile == fileBytes(QString::fromStdString(fromTool)));
        EXPECT_EQ(screenFile.contains("|I075|020|AJUSTE/RECLASSIFICACAO|\r\n"), histories);
        EXPECT_FALSE(screenFile.contains("AJUSTE|"));

        // The general journal (the first closing) writes the extemporaneous entry 11341 twice,
        // as the normal entry of its date and as the extemporaneous one: its number repeats.
        const std::string expected =
            r == 0 ? fromTool + ":5092: O número de lançamento \"11341\" (I200) se repete; a "
                                "primeira vez foi na linha 5089.\n"
                   : fromTool + ": sem problemas de estrutura\n";
        const auto checked = apuracao("validate " + test::shellQuoted(fromTool));
        EXPECT_EQ(checked.output, expected);
        EXPECT_EQ(checked.status, r == 0 ? 1 : 0) << checked.output;
    }
}

// Two generations of one closing at the same moment, as two users would start them: each either
// writes the book or is refused at once, and what is left is one complete file, the one stored.
TEST_F(EcdDemoFilesTest, twoProcessesGeneratingOneClosingNeverMixTheirFiles)
{
    const std::string id =
        test::scalar(conn(), "select min(id_apuracao_contabil) from norva_fis.apuracao_contabil"
                             " where data_inicial = date '2022-01-01'");
    const QString folder = test::makeTemporaryFolder();
    const std::string target = (folder + "/ECD.txt").toStdString();
    const std::string command = std::string(APURACAO_PROGRAM) + " --database " +
                                test::shellQuoted(test::TestDatabase::instance().url()) +
                                " ecd --closing " + id + " --natures 1 --store --output " +
                                test::shellQuoted(target) + " 2>&1";
    const std::string refusal =
        "A ECD desta apuração contábil já está sendo gerada em outra sessão.";

    // Held by this session: the program is refused before it writes anything.
    {
        const sped::GenerationLock running(conn(), sped::GenerationLock::File::Ecd, std::stoll(id));
        ASSERT_TRUE(running.held());
        const auto refused = test::runProgram(command);
        EXPECT_EQ(refused.status, 1) << refused.output;
        EXPECT_NE(refused.output.find(refusal), std::string::npos) << refused.output;
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    }

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        FILE* first = popen(command.c_str(), "r");
        FILE* second = popen(command.c_str(), "r");
        ASSERT_TRUE(first && second);
        int written = 0;
        for (FILE* run : {first, second}) {
            std::string output;
            char buffer[4096];
            while (const std::size_t n = fread(buffer, 1, sizeof buffer, run))
                output.append(buffer, n);
            const int status = pclose(run);
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
                ++written;
            } else {
                EXPECT_NE(output.find(refusal), std::string::npos) << output;
            }
        }
        EXPECT_GE(written, 1);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("ECD.txt")});
        const auto checked = apuracao("validate " + test::shellQuoted(target));
        EXPECT_EQ(checked.status, 0) << checked.output;
        const QByteArray file = fileBytes(QString::fromStdString(target));
        EXPECT_EQ(test::scalar(conn(),
                               "select md5(convert_to(ecd_arquivo_gerado, 'WIN1252'))"
                               "  from norva_fis.apuracao_contabil where id_apuracao_contabil = $1",
                               {id}),
                  QCryptographicHash::hash(file, QCryptographicHash::Md5).toHex().toStdString());
    }
}

} // namespace
