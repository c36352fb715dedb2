// The ECD of every 2022 closing of the demo suite, written from the generator screen (as the
// closing detail fills it) and from the command line: the two files are the same bytes and the
// structure validator finds them clean. The demo's history "AJUSTE|RECLASSIFICACAO" is used in
// 2022: every book with a table of histories writes it with a slash, and the screen tells so.
#include "ModuleTestSupport.h"
#include "ProgramRun.h"
#include "TestDatabase.h"
#include "demo/DemoGenerator.h"
#include "ecd/EcdMessages.h"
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

        const auto checked = apuracao("validate " + test::shellQuoted(fromTool));
        EXPECT_EQ(checked.status, 0) << checked.output;
    }
}

} // namespace
