/*
 * Checks the dialogs that copy a tax book's parametrization from one period of a closing to
 * another, using their widgets and leave handlers as a user would. The fixture fills in the first
 * quarter of closing 9601, so the same value in another quarter afterwards shows that a copy went
 * there. A responder catches the messages and m_errors the errors, while lineValue() and scalar()
 * show what the database holds.
 */
#include "taxbooks/CopyParametrizationDialog.h"

#include "TaxBooksFixture.h"
#include "platform/db/Field.h"
#include "platform/ui/ScopedMessageResponder.h"
#include "taxbooks/TF_Copiar_Parametrizacao_L210.h"
#include "taxbooks/TF_Copiar_Parametrizacao_M300.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace norva;
using taxbooks::TF_Copiar_Parametrizacao_L210;
using taxbooks::TF_Copiar_Parametrizacao_M300;

namespace {

class CopyParametrizationDialogTest : public test::TaxBooksFixture
{
protected:
    void SetUp() override
    {
        TaxBooksFixture::SetUp();
        for (long long closing : {quarterly2022, yearly2021, closed2020})
            createPeriods(closing);
        // Leaves 96011, added below, as the one Part B account.
        conn().exec("delete from norva_fis.apuracao_lalur_contas_parteb");
        // The first quarter of 2022 adds 40 on line 6, 10 of it from a Part B entry.
        setLineValue("lalur", quarterly2022, "2022-01-01", "6", "40");
        // The entry finds its line by a select, so it would add nothing if createPeriods() had not
        // made the first quarter's rows.
        conn().exec("insert into norva_fis.apuracao_lalur_contas_parteb (id_lalur_contas_parteb,"
                    " id_apuracao_contabil, codigo_conta, descricao, saldo_inicial, tipo,"
                    " tipo_tributo) values (96011, 9601, 'PB-1', 'CONTA', 0, 'D', 'I');"
                    "insert into norva_fis.apuracao_lalur_lanc_parteb"
                    " (id_apuracao_lalur_lanc_parteb, id_apuracao_lalur,"
                    "  id_apuracao_lalur_c_parteb, valor, tipo)"
                    " select 96012, a.id_apuracao_lalur, 96011, 10, 'D'"
                    "   from norva_fis.apuracao_lalur a"
                    "   join norva_fis.tipo_lancamento_lalur t using (id_tipo_lancamento_lalur)"
                    "  where a.id_apuracao_contabil = 9601 and a.data_inicial = '2022-01-01'"
                    "    and t.codigo_lancamento = '6'");
        // The dialogs take their source closing from the row m_closings stands on.
        goTo(quarterly2022);
    }

    // A copy of the LALUR's first quarter of 2022 with the destination typed as a user does.
    void copy(const QString& destination, int period)
    {
        TF_Copiar_Parametrizacao_M300 dialog(conn(), *m_closings, 0);
        dialog.EDT_ApuracaoDestino()->setText(destination);
        // setText() moves no focus, so the leave handler is called by hand, under a guard so that
        // a refused destination still gets as far as the button, as it would for a user.
        ui::guard([&] { dialog.EDT_ApuracaoDestinoExit(); });
        if (period >= 0)
            dialog.CMB_PeriodoDestino()->setCurrentIndex(period);
        dialog.B_Copiar()->click();
    }
};

TEST_F(CopyParametrizationDialogTest, TheSourceIsTheClosingsPeriodShowing)
{
    // The third argument is the index of the source period, so 2 shows "3o Trimestre".
    TF_Copiar_Parametrizacao_M300 dialog(conn(), *m_closings, 2);
    EXPECT_EQ(dialog.windowTitle(), "Copiar parametrização do M300 e Registros Filhos");
    EXPECT_EQ(dialog.B_Copiar()->text(), "Copiar");
    EXPECT_EQ(dialog.B_Copiar()->toolTip(), "Copiar Parametrização");
    EXPECT_EQ(dialog.EDT_Apuracao()->text(), "9601");
    EXPECT_FALSE(dialog.EDT_Apuracao()->isEnabled());
    EXPECT_EQ(dialog.LBLDataApuracao()->text(), "01/01/2022 a 31/12/2022");
    EXPECT_EQ(dialog.CMB_Periodo()->currentText(), "3o Trimestre");
    EXPECT_TRUE(dialog.CMB_Periodo()->isEnabled());
    EXPECT_EQ(dialog.CMB_PeriodoDestino()->count(), 5);

    // A yearly destination offers the year only; in the L210 the source's own quarter is not
    // offered again.
    dialog.EDT_ApuracaoDestino()->setText("9602");
    dialog.EDT_ApuracaoDestinoExit();
    EXPECT_EQ(dialog.CMB_PeriodoDestino()->count(), 1);
    EXPECT_EQ(dialog.CMB_PeriodoDestino()->currentText(), "Ano");
    EXPECT_FALSE(dialog.CMB_PeriodoDestino()->isEnabled());
    EXPECT_EQ(dialog.LBLDescApuracaoDestino()->text(), "01/01/2021 a 31/12/2021");
    // Index 1 makes the second quarter the source, so "2o Trimestre" must be missing from the list
    // below.
    TF_Copiar_Parametrizacao_L210 l210(conn(), *m_closings, 1);
    EXPECT_FALSE(l210.CMB_Periodo()->isEnabled());
    l210.EDT_ApuracaoDestino()->setText("9601");
    l210.EDT_ApuracaoDestinoExit();
    QStringList offered;
    for (int i = 0; i < l210.CMB_PeriodoDestino()->count(); ++i)
        offered << l210.CMB_PeriodoDestino()->itemText(i);
    EXPECT_EQ(offered, QStringList({"1o Trimestre", "3o Trimestre", "4o Trimestre"}));
}

TEST_F(CopyParametrizationDialogTest, TheDestinationIsTypedAndItsPeriodPickedByKeys)
{
    TF_Copiar_Parametrizacao_M300 dialog(conn(), *m_closings, 0);
    dialog.show();
    dialog.activateWindow();
    // Focus events come only to an active window, and without them Tab would not run the leave
    // handler that looks up closing 9601.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.EDT_ApuracaoDestino()->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(dialog.EDT_ApuracaoDestino(), "9601");
    QTest::keyClick(dialog.EDT_ApuracaoDestino(), Qt::Key_Tab);
    QComboBox* period = dialog.CMB_PeriodoDestino();
    period->setFocus(Qt::MouseFocusReason);
    // A combo box selects the item whose text begins with the typed key, so '2' finds "2o
    // Trimestre".
    QTest::keyClick(period, '2');
    QTest::keyClick(period, Qt::Key_Tab);
    EXPECT_EQ(period->currentText(), "2o Trimestre");
    EXPECT_EQ(dialog.FIdApuracaoContabilDestino(), 9601);
}

TEST_F(CopyParametrizationDialogTest, ACopyGoesOnlyWhereItMay)
{
    struct Case
    {
        const char* what;
        const char* destination;
        int period; // index in the destination's list; -1: as loaded
        const char* messages;
        const char* secondQuarterLine6; // of 9601 afterwards
    };
    // The cases share one database state, so their order counts: the copy that succeeds comes
    // last, since the 40.00 it writes would break the 0.00 the others expect. An unknown or closed
    // destination is expected to report twice, as copy() first leaves the field and then presses
    // Copiar.
    const Case cases[] = {
        {"no destination", "", -1, "Por favor, informe a apuração de destino!", "0.00"},
        {"no such closing", "999", -1,
         "Apuração não encontrada! Por favor, verifique.|Apuração não encontrada! Por favor, "
         "verifique.",
         "0.00"},
        {"a closed closing", "9603", -1,
         "Apuração de Destino esta Fechada! Por favor, verifique.|Apuração de Destino esta "
         "Fechada! Por favor, verifique.",
         "0.00"},
        {"the same quarter", "9601", 0,
         "Os períodos de apuração não podem ser iguais! Por favor, verifique.", "0.00"},
        {"another quarter", "9601", 1, "Cópia efetuada com sucesso!", "40.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::ScopedMessageResponder messages;
        copy(QString::fromLatin1(c.destination), c.period);
        EXPECT_EQ(messages.texts().join('|').toStdString(), c.messages);
        EXPECT_EQ(lineValue("lalur", quarterly2022, "2022-04-01", "6"), c.secondQuarterLine6);
    }
    // The copy took the Part B entry along and the destination's totals were recomputed.
    EXPECT_EQ(scalar("select count(*) from norva_fis.apuracao_lalur_lanc_parteb e"
                     "  join norva_fis.apuracao_lalur a using (id_apuracao_lalur)"
                     " where a.data_inicial = '2022-04-01'"),
              "1");
    EXPECT_EQ(lineValue("lalur", quarterly2022, "2022-04-01", "93"), "40.00");
    // A successful copy leaves the dataset in edit; the cancel ends that before the next copy.
    EXPECT_EQ(m_closings->state(), db::DatasetState::Edit);
    m_closings->cancel();

    // Values already in the destination quarter are kept when the user says so.
    setLineValue("lalur", quarterly2022, "2022-07-01", "7", "5");
    ui::ScopedMessageResponder messages;
    messages.answerNext(ui::MessageAnswer::No);
    copy(QStringLiteral("9601"), 2);
    EXPECT_EQ(messages.texts(), QStringList({"Já possui valores informados no periodo destino, "
                                             "deseja prosseguir?"}));
    EXPECT_EQ(lineValue("lalur", quarterly2022, "2022-07-01", "6"), "0.00");
    EXPECT_EQ(lineValue("lalur", quarterly2022, "2022-07-01", "7"), "5.00");
}

TEST_F(CopyParametrizationDialogTest, AFailedCopyLeavesTheDestinationAsItWas)
{
    setLineValue("lalur", quarterly2022, "2022-04-01", "6", "3");
    // The server fails on the copy's last step, after the values were already copied.
    conn().exec("create or replace function public.recusa_parteb() returns trigger"
                " language plpgsql as $$ begin raise exception 'Parte B recusada'; end $$;"
                "create trigger recusa_parteb before insert on norva_fis.apuracao_lalur_lanc_parteb"
                " for each row execute function public.recusa_parteb();");
    // No answer is queued, and the responder's default lets the copy go on past the question to
    // the failing insert.
    ui::ScopedMessageResponder messages;
    copy(QStringLiteral("9601"), 1);
    // Dropped before the checks, because a failed ASSERT returns at once and would leave the
    // trigger on the table. The function stays behind, which create or replace copes with.
    conn().exec("drop trigger recusa_parteb on norva_fis.apuracao_lalur_lanc_parteb");
    // Asked about the value already there, and nothing told of a success.
    EXPECT_EQ(messages.texts(), QStringList({"Já possui valores informados no periodo destino, "
                                             "deseja prosseguir?"}));
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_TRUE(m_errors.front().contains("Parte B recusada")) << m_errors.front().toStdString();
    m_errors.clear();
    // 3.00 rather than 40.00 shows that the values already copied were rolled back with the failed
    // insert.
    EXPECT_EQ(lineValue("lalur", quarterly2022, "2022-04-01", "6"), "3.00");
    // The one entry is the source's own, from SetUp().
    EXPECT_EQ(scalar("select count(*) from norva_fis.apuracao_lalur_lanc_parteb"), "1");
    EXPECT_EQ(m_closings->state(), db::DatasetState::Edit);
    m_closings->cancel();
}

} // namespace
