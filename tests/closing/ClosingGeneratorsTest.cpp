// Which ECD and ECF generator screens the closing detail opens for a closing's layout version.
#include "closing/ClosingGenerators.h"

#include "ModuleTestSupport.h"
#include "ecd/TF_ExportacaoECD_90.h"
#include "ecf/TF_ExportacaoECF_9.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace norva;
using norva::test::dataBaseComponent;

namespace {

class ClosingGeneratorsTest : public norva::test::ModuleDatabaseTest
{
};

// Each layout the module writes has its screen, with its caption, writing that layout; the
// versions of other layouts open nothing.
TEST_F(ClosingGeneratorsTest, EachEcdLayoutVersionOpensItsOwnGenerator)
{
    const struct
    {
        const char* version;
        const char* objectName; // empty: no generator
        const char* caption;
    } cases[] = {
        {"1.00", "F_exportacaoECD", "Escrituração Contábil Digital"},
        {"3.00", "F_ExportacaoECD_30", "Escrituração Contábil Digital Versão 3.0"},
        {"4.00", "F_ExportacaoECD_40", "Escrituração Contábil Digital Versão 4.0"},
        {"5.00", "F_ExportacaoECD_50", "Escrituração Contábil Digital Versão 5.0"},
        {"6.00", "F_ExportacaoECD_60", "Escrituração Contábil Digital Versão 6.0"},
        {"7.00", "F_ExportacaoECD_70", "Escrituração Contábil Digital Versão 7.0"},
        {"8.00", "F_ExportacaoECD_80", "Escrituração Contábil Digital Versão 8.0"},
        {"9.00", "F_ExportacaoECD_90", "Escrituração Contábil Digital Versão 9.0 - Nova Versão"},
        {"2.00", "", ""},
        {"1.0", "", ""},
        {"0.00", "", ""},
        {"10.00", "", ""},
        {"8.0", "", ""},
        {"", "", ""},
    };
    const auto generators = closing::ClosingGenerators::withKnownLayouts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const auto* factory = generators.ecd(QString::fromUtf8(c.version));
        if (*c.objectName == '\0') {
            EXPECT_EQ(factory, nullptr);
            continue;
        }
        ASSERT_NE(factory, nullptr);
        closing::EcdHandover handover;
        handover.closingId = 1;
        handover.company = 1;
        handover.target = QStringLiteral("/tmp/ECD.txt");
        const auto screen = (*factory)(dataBaseComponent().connection(), nullptr, handover);
        auto* generator = qobject_cast<ecd::TF_ExportacaoECD_90*>(screen.get());
        ASSERT_NE(generator, nullptr);
        EXPECT_EQ(generator->objectName(), QString::fromUtf8(c.objectName));
        EXPECT_EQ(generator->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(generator->layout().version, c.version);
        EXPECT_EQ(generator->vIdApuracaoContabil(), 1);
    }
}

// Every ECF layout has its generator, named as its layout's was, writing that layout; other
// versions open nothing.
TEST_F(ClosingGeneratorsTest, EachEcfLayoutVersionRunsTheEngineInItsLayout)
{
    const struct
    {
        const char* version;
        const char* objectName; // empty: no generator
    } cases[] = {
        {"0001", "F_ExportacaoECF"},
        {"0002", "F_ExportacaoECF_2"},
        {"0005", "F_ExportacaoECF_5"},
        {"0006", "F_ExportacaoECF_6"},
        {"0007", "F_ExportacaoECF_7"},
        {"0008", "F_ExportacaoECF_8"},
        {"0009", "F_ExportacaoECF_9"},
        {"0010", ""},
        {"9", ""},
        {"", ""},
    };
    const auto generators = closing::ClosingGenerators::withKnownLayouts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const auto* factory = generators.ecf(QString::fromUtf8(c.version));
        if (*c.objectName == '\0') {
            EXPECT_EQ(factory, nullptr);
            continue;
        }
        ASSERT_NE(factory, nullptr);
        const auto generator = (*factory)(dataBaseComponent().connection(), nullptr);
        auto* screen = dynamic_cast<ecf::TF_ExportacaoECF_9*>(generator.get());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->objectName(), QString::fromUtf8(c.objectName));
        EXPECT_EQ(screen->windowTitle(), QStringLiteral("Exportação ECF"));
        EXPECT_EQ(screen->layout().version, c.version);
    }
}

// The screens of the layouts of 2012 to 2015 have the controls of their time: four finalities
// and the replaced book's hash in 3 and 4, neither in 1; the registering institution and the
// decentralization in all three. Filled from a closing, 3 and 4 take only its substitution and
// still let the user choose the finality, and the finality and institution chosen reach the
// engine.
TEST_F(ClosingGeneratorsTest, TheEarlierLayoutsScreensHaveTheControlsOfTheirTime)
{
    const struct
    {
        const char* version;
        int finalities; // 0: the finality is not asked
        bool asksInstitution;
    } cases[] = {
        {"1.00", 0, true},
        {"3.00", 4, true},
        {"4.00", 4, true},
        {"9.00", 2, false},
    };
    const auto generators = closing::ClosingGenerators::withKnownLayouts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        closing::EcdHandover handover;
        handover.closingId = 1;
        handover.company = 1;
        handover.target = QStringLiteral("/tmp/ECD.txt");
        handover.finality = 1;
        handover.scpCode = QStringLiteral("77");
        const auto screen = (*generators.ecd(QString::fromUtf8(c.version)))(
            dataBaseComponent().connection(), nullptr, handover);
        auto* generator = qobject_cast<ecd::TF_ExportacaoECD_90*>(screen.get());
        ASSERT_NE(generator, nullptr);

        EXPECT_EQ(generator->rdgFinalidade()->isVisibleTo(generator), c.finalities > 0);
        EXPECT_EQ(generator->CB_IndicadorTipoECD()->isVisibleTo(generator), c.finalities > 0);
        EXPECT_EQ(generator->edtHash()->isVisibleTo(generator), c.finalities == 4);
        EXPECT_EQ(generator->rdgFinalidadeItem(3) != nullptr, c.finalities == 4);
        if (c.finalities == 4) {
            EXPECT_EQ(generator->rdgFinalidadeItem(3)->text(),
                      QStringLiteral("3 - Substituta com troca de NIRE"));
            EXPECT_EQ(generator->findChild<QLabel*>(QStringLiteral("lblHash"))->text(),
                      QStringLiteral("Hash da Escrituração Substituída"));
        }
        if (c.finalities > 0) {
            EXPECT_EQ(generator->rdgFinalidadeIndex(), 1); // the closing is a substitute
            // Layouts 3 and 4 leave the kind of substitution to the user; 9 takes the closing's.
            EXPECT_EQ(generator->rdgFinalidade()->isEnabled(), c.finalities == 4);
        }
        // Only layout 9 takes the SCP code from the closing.
        EXPECT_EQ(generator->EdCodigoSCP()->text().isEmpty(), c.asksInstitution);

        QComboBox* institution = generator->registryInstitutionCombo();
        ASSERT_EQ(institution != nullptr, c.asksInstitution);
        if (!c.asksInstitution) {
            EXPECT_EQ(generator->decentralizationBox(), nullptr);
            continue;
        }
        EXPECT_EQ(institution->objectName(), QStringLiteral("ComboBox2"));
        ASSERT_EQ(institution->count(), 4);
        EXPECT_EQ(institution->currentIndex(), 0);
        EXPECT_EQ(institution->itemText(0), QStringLiteral("01 - Banco Central "));
        EXPECT_EQ(institution->itemText(3),
                  QStringLiteral("04 -Agência Nacional de Transportes Terrestres - ANTT"));
        EXPECT_EQ(generator->findChild<QLabel*>(QStringLiteral("Label5"))->text(),
                  QStringLiteral("Instituição Responsável Cadastro"));
        EXPECT_EQ(generator->findChild<QLabel*>(QStringLiteral("Label9"))->text(),
                  QStringLiteral("Indicador Descentralização"));
        EXPECT_EQ(generator->decentralizationBox()->objectName(), QStringLiteral("cxRadioGroup2"));
        EXPECT_EQ(generator->decentralizationIndex(), 0);

        institution->setCurrentIndex(2);
        if (c.finalities == 4)
            generator->rdgFinalidadeItem(3)->setChecked(true);
        const auto asked = generator->Parametros();
        EXPECT_EQ(asked.responsibleInstitution, 2);
        EXPECT_EQ(asked.finality, c.finalities == 4 ? 3 : 0);
    }
}

} // namespace
