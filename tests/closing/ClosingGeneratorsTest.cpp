// Which ECD generator screen the closing detail opens for a closing's layout version.
#include "closing/ClosingGenerators.h"

#include "ModuleTestSupport.h"
#include "ecd/TF_ExportacaoECD_90.h"

#include <QDialog>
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
        {"5.00", "F_ExportacaoECD_50", "Escrituração Contábil Digital Versão 5.0"},
        {"6.00", "F_ExportacaoECD_60", "Escrituração Contábil Digital Versão 6.0"},
        {"7.00", "F_ExportacaoECD_70", "Escrituração Contábil Digital Versão 7.0"},
        {"8.00", "F_ExportacaoECD_80", "Escrituração Contábil Digital Versão 8.0"},
        {"9.00", "F_ExportacaoECD_90", "Escrituração Contábil Digital Versão 9.0 - Nova Versão"},
        {"2.00", "", ""},
        {"4.00", "", ""},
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

} // namespace
