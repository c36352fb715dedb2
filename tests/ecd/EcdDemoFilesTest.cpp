// The ECD of every 2022 closing of the demo suite, written from the generator screen (as the
// closing detail fills it) and from the command line: the two files are the same bytes and the
// validator finds them clean but for one repeated entry number of the general journal.
#include "ModuleTestSupport.h"
#include "ProgramRun.h"
#include "TestDatabase.h"
#include "demo/DemoGenerator.h"
#include "ecd/TF_ExportacaoECD_90.h"
#include "platform/ui/ScopedMessageResponder.h"
#include "shared/U_NORVA.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QToolButton>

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
        "select id_apuracao_contabil, codigo_empresa, ecd_finalidade_escrituracao, ecf_ecd_tipo"
        "  from norva_fis.apuracao_contabil where data_inicial = date '2022-01-01' order by 1");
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
        ASSERT_EQ(messages.texts(), QStringList{QStringLiteral("Processamento Concluído!")});

        const auto written = apuracao("ecd --closing " + id + " --natures 1 --output " +
                                      test::shellQuoted(fromTool));
        ASSERT_EQ(written.status, 0) << written.output;
        const QByteArray screenFile = fileBytes(fromScreen);
        ASSERT_FALSE(screenFile.isEmpty());
        EXPECT_TRUE(screenFile == fileBytes(QString::fromStdString(fromTool)));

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

} // namespace
