// The ECF engine's refusal of missing required data as the user reads it, in Portuguese and
// through the embedded Spanish and English tables.
#include "ecf/EcfMessages.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

namespace norva::ecf {
namespace {

// Builds the application on the first call and hands the same object to later callers, since Qt
// allows just one QCoreApplication at a time.
QCoreApplication& application()
{
    // QCoreApplication keeps references to argc and argv, so they are static to stay valid as long
    // as app does.
    static int argc = 1;
    static char name[] = "ecf_EcfMessagesTest";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Installs one of the module's embedded tables for the life of the object.
class Language
{
public:
    explicit Language(const QString& table)
    {
        application();
        // A failed load is reported with the table's name but does not stop the test, which goes
        // on to the text comparisons.
        EXPECT_TRUE(m_translator.load(QStringLiteral(":/i18n/") + table)) << table.toStdString();
        QCoreApplication::installTranslator(&m_translator);
    }
    // Runs before m_translator is destroyed, so the application lets go of the table while it
    // still exists.
    ~Language() { QCoreApplication::removeTranslator(&m_translator); }

private:
    QTranslator m_translator;
};

TEST(EcfMessages, RequiredDataMissingNamesEveryFieldInEachLanguage)
{
    application();
    const struct
    {
        // Comma-separated entries as given to EcfError. An entry may be a record alone: 0930 is
        // expected back with a note that there is no signatory, while 0030 COD_NAT is expected
        // unchanged.
        const char* fields;
        const char* portuguese;
        const char* spanish;
        const char* english;
    } cases[] = {
        {"0030 COD_MUN, 0030 CEP",
         "Faltam na Apuração Contábil 7 ou no cadastro da sua empresa os dados destes campos "
         "obrigatórios do SPED ECF (registro e campo): 0030 COD_MUN, 0030 CEP. Por favor, "
         "informe-os.",
         "Faltan en el Cierre Contable 7 o en el registro de su empresa los datos de estos campos "
         "obligatorios del SPED ECF (registro y campo): 0030 COD_MUN, 0030 CEP. Por favor, "
         "infórmelos.",
         "Accounting closing 7 or your company's register lacks the data of these required "
         "fields of the SPED ECF (record and field): 0030 COD_MUN, 0030 CEP. Please fill them "
         "in."},
        {"0030 COD_NAT, 0930",
         "Faltam na Apuração Contábil 7 ou no cadastro da sua empresa os dados destes campos "
         "obrigatórios do SPED ECF (registro e campo): 0030 COD_NAT, 0930 (nenhum signatário). "
         "Por favor, informe-os.",
         "Faltan en el Cierre Contable 7 o en el registro de su empresa los datos de estos campos "
         "obligatorios del SPED ECF (registro y campo): 0030 COD_NAT, 0930 (ningún firmante). "
         "Por favor, infórmelos.",
         "Accounting closing 7 or your company's register lacks the data of these required "
         "fields of the SPED ECF (record and field): 0030 COD_NAT, 0930 (no signatory). Please "
         "fill them in."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        // One error serves all three languages, so its text has to be produced when reason() is
        // called, under the table installed at that moment.
        const EcfError error(EcfReason::RequiredDataMissing, 7, c.fields);
        // Must run with no Language alive, because Portuguese is the text expected without a
        // table.
        EXPECT_EQ(EcfMessages::reason(error).toStdString(), c.portuguese);
        {
            // The inner block removes Spanish before English is installed; otherwise a text
            // missing from the English table could fall back to Spanish.
            const Language spanish(QStringLiteral("norva_es.qm"));
            EXPECT_EQ(EcfMessages::reason(error).toStdString(), c.spanish);
        }
        // Lasts until the end of the iteration, so the next case starts in Portuguese again.
        const Language english(QStringLiteral("norva_en.qm"));
        EXPECT_EQ(EcfMessages::reason(error).toStdString(), c.english);
    }
}

} // namespace
} // namespace norva::ecf
