/*
 * Shows the wait window twice, once with both texts given and once with a single one, and checks
 * that nothing of the first call is left in the second.
 */
#include "forms/TF_Mensagem.h"

#include "FormsTestSupport.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace norva::test {
namespace {

struct Shown
{
    QString caption;
    QString label2;
};

// Copies the texts while the window is up, so they can be compared after esconde().
Shown shown(const forms::TF_Mensagem& window)
{
    EXPECT_TRUE(window.isVisible());
    return {window.windowTitle(), window.taskLabel()->text()};
}

TEST(TF_Mensagem, carriesTheCallersCaptionAndTextAndGoesBackToItsDefaults)
{
    application();
    forms::TF_Mensagem window;

    window.mostra(QStringLiteral("Apuração Contábil"), QStringLiteral("Gerando arquivo ECF..."));
    const Shown given = shown(window);
    window.esconde();
    // A single argument goes into the label, not the caption: "ECD" gives "Gerando arquivo ECD"
    // under "Aguarde...".
    window.mostra(QStringLiteral("ECD"));
    const Shown defaults = shown(window);
    window.esconde();

    EXPECT_EQ(given.caption, "Apuração Contábil");
    EXPECT_EQ(given.label2, "Gerando arquivo ECF...");
    EXPECT_EQ(defaults.caption, "Aguarde...");
    EXPECT_EQ(defaults.label2, "Gerando arquivo ECD");
    EXPECT_EQ(window.waitLabel()->text(), "Aguarde...");
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace norva::test
