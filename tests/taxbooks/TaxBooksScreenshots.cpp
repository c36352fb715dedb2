// Pictures of the tax-book page and its dialogs over the small books of the fixture, drawn into
// <build>/screenshots for people to look at.
#include "TaxBooksFixture.h"
#include "taxbooks/TF_Copiar_Parametrizacao_M300.h"
#include "taxbooks/TF_Lalur_IdentificacaoConta_Detalhes.h"
#include "taxbooks/TaxBooksPage.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace norva;
using domain::TaxBook;

namespace {

// Reuses the fixture's small books; the checks only make sure that pictures were written, not what
// they look like.
class TaxBooksScreenshots : public test::TaxBooksFixture
{
protected:
    // A failed ASSERT leaves only this function, so the test goes on to its next picture.
    static void save(QWidget& widget, const char* name)
    {
        QDir().mkpath(SCREENSHOT_DIR);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        // Exposure alone does not mean painting has settled, so the event loop runs a little
        // longer before the grab.
        QTest::qWait(50);
        const QString path = QDir(SCREENSHOT_DIR).filePath(QString::fromLatin1(name));
        ASSERT_TRUE(widget.grab().save(path)) << path.toStdString();
        EXPECT_GT(QFile(path).size(), 0);
    }
};

TEST_F(TaxBooksScreenshots, thePageAndItsDialogs)
{
    // The periods must exist before values can be set on their lines, and both come before the
    // page loads them.
    createPeriods(quarterly2022);
    setLineValue("lalur", quarterly2022, "2022-01-01", "6", "1250.5");
    setLineValue("l210", quarterly2022, "2022-01-01", "2", "300");
    // The conflict clause lets the test run again on a database that already holds this account.
    conn().exec("insert into norva_fis.apuracao_lalur_contas_parteb (id_lalur_contas_parteb,"
                " id_apuracao_contabil, codigo_conta, descricao, data_criacao,"
                " id_apuracao_lalur_tabela_rfb, data_limite, saldo_inicial, tipo, tipo_tributo)"
                " values (96091, 9601, 'PF-2019', 'PREJUIZO FISCAL DE 2019', '2019-12-31', 1,"
                " '2030-12-31', 48000, 'D', 'I') on conflict do nothing");
    goTo(quarterly2022);
    taxbooks::TaxBooksPage page(conn(), m_row.get());
    page.resize(900, 560);
    page.show();
    page.reload();
    page.pageEntered();
    save(page, "TaxBooksPage_M010.png");
    page.findChild<QTabWidget*>("pgcLALUR")->setCurrentIndex(1);
    save(page, "TaxBooksPage_M300.png");
    page.pgcIRPJCSLL()->setCurrentIndex(2);
    save(page, "TaxBooksPage_L210.png");
    // The quarters' tabs show above the values.
    EXPECT_GT(page.TbC_L210()->height(), 0);

    ui::DataSource accounts(&page.Q_M010());
    // Back to the IRPJ tab, because Q_M010 follows the page shown and the account inserted above
    // has tribute 'I'.
    page.pgcIRPJCSLL()->setCurrentIndex(0);
    taxbooks::TF_Lalur_IdentificacaoConta_Detalhes account(conn(), &accounts, *m_closings);
    inModalRun([&] { account.AlteraRegistro(page.Q_M010()); },
               [&](QDialog& dialog) { save(dialog, "TF_Lalur_IdentificacaoConta_Detalhes.png"); });

    taxbooks::TF_Copiar_Parametrizacao_M300 copy(conn(), *m_closings, 0);
    copy.EDT_ApuracaoDestino()->setText("9601");
    // Setting the text from code does not move the focus out of the edit, so its exit step is
    // called by hand before a period is picked.
    copy.EDT_ApuracaoDestinoExit();
    copy.CMB_PeriodoDestino()->setCurrentIndex(1);
    save(copy, "TF_Copiar_Parametrizacao_M300.png");
}

} // namespace
