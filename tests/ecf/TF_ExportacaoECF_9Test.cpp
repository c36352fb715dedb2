// The ECF generator of layout 9 as the closing detail runs it: never shown, the engine's file,
// the services of the detail it calls back, and the message the user reads.
#include "ecf/TF_ExportacaoECF_9.h"

#include "EcfGeneration.h"
#include "TestApplication.h"
#include "closing/ClosingGenerators.h"
#include "platform/ui/ScopedMessageResponder.h"
#include "sped/ClosingFileStore.h"

#include <QApplication>
#include <QStringList>

namespace ecf = norva::ecf;
namespace sped = norva::sped;
namespace test = norva::test;
namespace ui = norva::ui;
namespace closing = norva::closing;
using namespace norva::test::ecfgen;

namespace {

// Built during static initialization, so the application environment is registered before the
// tests run. Googletest takes ownership of it; the variable exists only to give the call a place
// at namespace scope.
[[maybe_unused]] testing::Environment* const applicationMade =
    testing::AddGlobalTestEnvironment(norva::test::applicationEnvironment());

class TF_ExportacaoECF_9Test : public testing::Test
{
protected:
    // The fixture data is loaded once and shared by the tests of the suite, so a test that changes
    // a shared row has to put it back or work on a copy.
    static void SetUpTestSuite() { loadFixture(); }
};

TEST_F(TF_ExportacaoECF_9Test, TheLayoutsGeneratorIsAScreenNeverShown)
{
    const auto generators = closing::ClosingGenerators::withKnownLayouts();
    ASSERT_NE(generators.ecf(QStringLiteral("0009")), nullptr);
    EXPECT_EQ(generators.ecf(QStringLiteral("0010")), nullptr);
    // The factory hands back a base type, so the cast below is what proves that layout 0009 is
    // served by this screen. Layout 0010 has no entry and the lookup gives null.
    const auto generator = (*generators.ecf(QStringLiteral("0009")))(db(), nullptr);
    auto* screen = dynamic_cast<ecf::TF_ExportacaoECF_9*>(generator.get());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Exportação ECF"));
    EXPECT_FALSE(screen->isVisible());
}

TEST_F(TF_ExportacaoECF_9Test, WritesTheFileStoresItThroughTheCallerAndSaysSo)
{
    const TempFolder folder;
    const QString target = QString::fromStdString(folder.file("ECF.txt"));
    ecf::TF_ExportacaoECF_9 generator(db());
    QStringList calls;
    // Both callbacks write into one list, which is how the test sees the order of the calls and
    // not just that they happened.
    generator.setMostraMensagem([&](bool ativa, const QString&) {
        calls << (ativa ? QStringLiteral("mostra") : QStringLiteral("esconde"));
    });
    // Storing is the caller's part: the generator writes the file, then calls back, and this
    // callback reads the file from the target path into the closing.
    generator.setGravaArquivoECF([&] {
        calls << QStringLiteral("grava");
        sped::storeClosingFile(db(), kIndustry2022, sped::ClosingFile::Ecf, target.toStdString());
    });
    ui::ScopedMessageResponder messages;
    // The closing's id travels as a double, hence the cast here; the same integer constant goes
    // uncast to the storing call above.
    generator.GerarArquivoECF(static_cast<double>(kIndustry2022), kIndustry, target);

    const std::string expected = readBytes(fixtureDir() / "expected" / "industria-2022.txt");
    EXPECT_EQ(readBytes(target.toStdString()), expected);
    // The comparison is made inside the database. The expected bytes are Windows-1252 and are
    // converted before being bound as text. A column left null would make the comparison null,
    // which is not "t".
    EXPECT_EQ(scalar(db(),
                     "select ecf_arquivo_gerado = $1 from norva_fis.apuracao_contabil"
                     " where id_apuracao_contabil = 9301",
                     {sped::fromWindows1252(expected)}),
              "t");
    // The whole list is compared: the file is stored before the progress message is hidden, and a
    // "mostra" from the generator would fail the test.
    EXPECT_EQ(calls, QStringList({QStringLiteral("grava"), QStringLiteral("esconde")}));
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_EQ(messages.requests().front().kind, ui::MessageKind::Information);
    EXPECT_EQ(messages.requests().front().text,
              QStringLiteral("O arquivo do SPED ECF foi gerado com sucesso!"));
    EXPECT_EQ(messages.requests().front().caption, QStringLiteral("Apuração Contábil"));
    // The closing belongs to the shared fixture, so the stored file is cleared again for whatever
    // runs next.
    db().exec("update norva_fis.apuracao_contabil set ecf_arquivo_gerado = null"
              " where id_apuracao_contabil = 9301");
}

// What the ledger lacks is told as a warning before the file is announced: here a quarterly
// closing whose ledger closes the result on 31/12 only.
TEST_F(TF_ExportacaoECF_9Test, WarnsOfWhatTheLedgerLacksBeforeSayingTheFileIsWritten)
{
    // The quarterly form is set on a copy under its own id, 9391, which leaves the shared closing
    // 9301 as the other tests expect it.
    const ClosingCopy copy(kIndustry2022, 9391, "ecf_forma_apuracao = 'T', ecf_mes_bal_red = null");
    const TempFolder folder;
    ecf::TF_ExportacaoECF_9 generator(db());
    ui::ScopedMessageResponder messages;
    generator.GerarArquivoECF(static_cast<double>(copy.id()), kIndustry,
                              QString::fromStdString(folder.file("ECF.txt")));
    // With exactly two messages, front and back fix the order: the warning first, the success
    // after it. T04 is not named in the text because the ledger does close the result on 31/12.
    ASSERT_EQ(messages.requests().size(), 2u);
    EXPECT_EQ(messages.requests().front().kind, ui::MessageKind::Warning);
    EXPECT_EQ(messages.requests().front().text,
              QStringLiteral("A escrituração não tem lançamentos de encerramento do resultado no "
                             "último dia dos trimestres T01, T02, T03. Os registros K355, K356 e "
                             "L300 de cada trimestre trazem o resultado do próprio trimestre."));
    EXPECT_EQ(messages.requests().front().caption, QStringLiteral("Apuração Contábil"));
    EXPECT_EQ(messages.requests().back().kind, ui::MessageKind::Information);
}

TEST_F(TF_ExportacaoECF_9Test, AFailureIsWordedAndNeitherStoredNorAnnounced)
{
    const TempFolder folder;
    // The folder "falta" is never created, so the generator cannot create the file inside it. That
    // is the failure provoked here.
    const QString target = QString::fromStdString(folder.file("falta/ECF.txt"));
    ecf::TF_ExportacaoECF_9 generator(db());
    bool stored = false;
    generator.setGravaArquivoECF([&] { stored = true; });
    ui::ScopedMessageResponder messages;
    try {
        generator.GerarArquivoECF(static_cast<double>(kIndustry2022), kIndustry, target);
        // Reached only if nothing was thrown. It records a failure without throwing, so the catch
        // below cannot mistake it for the expected error.
        ADD_FAILURE() << "the generation went through";
    } catch (const std::runtime_error& error) {
        const QString text = QString::fromStdString(error.what());
        // Only the beginning is compared, because the text goes on with the path of a temporary
        // folder. The general sentence and the cause are separated by a bare carriage return.
        EXPECT_TRUE(text.startsWith(QStringLiteral(
            "Ocorreu um erro ao gerar o arquivo do SPED ECF. Segue abaixo o erro retornado.\r"
            "Não foi possível criar o arquivo \"")))
            << error.what();
    }
    EXPECT_FALSE(stored);
    EXPECT_TRUE(messages.requests().empty());

    // A closing of another company is refused in the user's words.
    try {
        // The path is writable this time, so the refusal can only come from pairing the industry's
        // closing with the services company.
        generator.GerarArquivoECF(static_cast<double>(kIndustry2022), kServices,
                                  QString::fromStdString(folder.file("ECF.txt")));
        ADD_FAILURE() << "the generation went through";
    } catch (const std::runtime_error& error) {
        // The whole text is compared, which also shows that this refusal arrives without the
        // "Ocorreu um erro" sentence put before the file error above.
        EXPECT_STREQ(error.what(), "A Apuração Contábil 9301 não é da empresa 306.");
    }
    EXPECT_FALSE(stored);
}

} // namespace
