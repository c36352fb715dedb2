/*
 * Checks the dialog in which a Part B account is created: the columns it requires, the defaults it
 * fills in, and the rules for the opening balance, the standard code and the account type. The
 * fixture loads the accounts of the 2021 closing into a dataset, and the dialog edits that dataset
 * through a data source. A test calls newAccount, whose steps set fields directly or type into the
 * edits while the dialog is modal. Typed text is judged when the edit loses the focus, so type is
 * followed by a move to another field.
 */
#include "taxbooks/TF_Lalur_IdentificacaoConta_Detalhes.h"

#include "TaxBooksFixture.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "platform/db/Field.h"
#include "platform/ui/DBCalcEdit.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/ScopedMessageResponder.h"
#include "taxbooks/PartBAccounts.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

using namespace norva;
using taxbooks::PartBAccounts;
using taxbooks::TF_Lalur_IdentificacaoConta_Detalhes;
using taxbooks::Tribute;

namespace {

// Owns the chain behind the dialog: the accounts hold the dataset, the source points to that
// dataset and the dialog works on the source.
class TF_Lalur_IdentificacaoConta_DetalhesTest : public test::TaxBooksFixture
{
protected:
    void SetUp() override
    {
        TaxBooksFixture::SetUp();
        // The base SetUp has just deleted the Part B entries that refer to these accounts. An
        // empty table lets the tests compare plain counts.
        conn().exec("delete from norva_fis.apuracao_lalur_contas_parteb");
        // The dialog receives the closings dataset itself, so its current row has to be the 2021
        // closing before an account is created.
        goTo(yearly2021);
        m_accounts = std::make_unique<PartBAccounts>(conn(), nullptr);
        m_accounts->reload(yearly2021, Tribute::Irpj);
        m_source = std::make_unique<ui::DataSource>(&m_accounts->dataset());
        m_dialog = std::make_unique<TF_Lalur_IdentificacaoConta_Detalhes>(conn(), m_source.get(),
                                                                          *m_closings);
    }

    void TearDown() override
    {
        // Taken down in the reverse order of SetUp, since the dialog uses the source and the
        // source the dataset. The base comes last because it destroys the closings that the dialog
        // refers to.
        m_dialog.reset();
        m_source.reset();
        m_accounts.reset();
        TaxBooksFixture::TearDown();
    }

    // A new account in the dialog, `steps` run while it shows.
    void newAccount(const std::function<void(db::Dataset& row)>& steps)
    {
        inModalRun([&] { m_dialog->NovoRegistro(m_accounts->dataset()); },
                   [&](QDialog&) { steps(m_accounts->dataset()); });
    }

    // Replaces the content of an edit with real key strokes: select all, delete, then type. An
    // empty text just clears the edit. The focus stays in it, so the caller has to move on before
    // the entry is checked.
    static void type(QWidget* edit, const QString& text)
    {
        edit->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    // Counts all Part B accounts as text. SetUp emptied the table, so "1" means the one account of
    // the test.
    static std::string stored()
    {
        return scalar("select count(*) from norva_fis.apuracao_lalur_contas_parteb");
    }

    std::unique_ptr<PartBAccounts> m_accounts;
    std::unique_ptr<ui::DataSource> m_source;
    std::unique_ptr<TF_Lalur_IdentificacaoConta_Detalhes> m_dialog;
};

// Empties one required column per case in an otherwise full row and expects exactly one message
// and no stored account. The creation date is not set by the steps, yet the complete case is
// accepted: it comes filled in, like the type.
TEST_F(TF_Lalur_IdentificacaoConta_DetalhesTest, AnAccountLackingARequiredColumnIsNotStored)
{
    struct Case
    {
        const char* column; // left empty; none: every column given
        const char* message;
    };
    // The complete case has to stay last. It stores an account, and a refused case after it would
    // count 1 instead of 0.
    const Case cases[] = {
        {"codigo_conta", "Por favor, informe o Código Conta!"},
        {"descricao", "Por favor, informe a Descrição!"},
        {"data_criacao", "Por favor, informe a Data de Criação!"},
        {"id_apuracao_lalur_tabela_rfb", "Por favor, informe o Código Padrão da Parte B!"},
        {"saldo_inicial", "Por favor, informe o Saldo Inicial!"},
        {"tipo", "Por favor, informe o Tipo!"},
        {nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column ? c.column : "complete");
        ui::ScopedMessageResponder messages;
        newAccount([&](db::Dataset& row) {
            // The defaults of a new account.
            EXPECT_EQ(row.field("saldo_inicial").asText(), "0");
            EXPECT_EQ(row.field("tipo").asText(), "C");
            EXPECT_EQ(row.field("tipo_tributo").asText(), "I");
            EXPECT_EQ(row.field("id_apuracao_contabil").asInteger(), yearly2021);
            EXPECT_FALSE(row.field("data_limite").isNull());
            row.field("codigo_conta").setValue(db::Value("PF-1"));
            row.field("descricao").setValue(db::Value("PREJUIZO"));
            row.field("id_apuracao_lalur_tabela_rfb").setValue(db::Value(1));
            row.field("saldo_inicial").setValue(db::Value(1500));
            // The account code is filled with blanks and not with null, because a code made of
            // blanks alone must count as missing too.
            if (c.column != nullptr)
                row.field(c.column).setValue(
                    std::string(c.column) == "codigo_conta" ? db::Value("   ") : db::Value());
            m_dialog->B_Grava()->click();
            // A refused account stays in the dialog for correction.
            EXPECT_EQ(m_dialog->isVisible(), c.column != nullptr);
        });
        // Joined with a separator, so a second message would make the text differ. The complete
        // case expects no message at all.
        EXPECT_EQ(messages.texts().join('|').toStdString(), c.message);
        EXPECT_EQ(stored(), c.column ? "0" : "1");
    }
    EXPECT_EQ(scalar("select codigo_conta || ' ' || saldo_inicial || ' ' || tipo || ' ' ||"
                     " tipo_tributo from norva_fis.apuracao_lalur_contas_parteb"),
              "PF-1 1500.00 C I");
}

// An account created within the closing's year starts without a balance: with 15/03/2021 the 800
// entered before becomes 0 and the edit is disabled. 31/12/2020, the day before the period starts,
// opens the edit again.
TEST_F(TF_Lalur_IdentificacaoConta_DetalhesTest, AnAccountCreatedInsideThePeriodHasNoBalanceToEdit)
{
    newAccount([&](db::Dataset& row) {
        row.field("saldo_inicial").setValue(db::Value(800));
        type(m_dialog->DTEDT_Criacao(), "15/03/2021");
        // Leaving the date edit is what brings the date into the row and applies the rule.
        m_dialog->DBE_Descricao()->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(row.field("data_criacao").asDate(), db::Date(2021, 3, 15));
        EXPECT_EQ(row.field("saldo_inicial").asText(), "0");
        EXPECT_FALSE(m_dialog->DBE_SaldoInicial()->isEnabled());

        type(m_dialog->DTEDT_Criacao(), "31/12/2020");
        m_dialog->DBE_Descricao()->setFocus(Qt::OtherFocusReason);
        EXPECT_TRUE(m_dialog->DBE_SaldoInicial()->isEnabled());
        // Gives up the new row, so that nothing is stored.
        m_dialog->Cancela();
    });
}

// Of the three codes in the fixture, 9.99 ended on 31/12/2019 and is not offered for a closing
// that ends on 31/12/2021. The other two have no end date. Codes of both tributes are listed,
// although the accounts were loaded for the IRPJ.
TEST_F(TF_Lalur_IdentificacaoConta_DetalhesTest, TheStandardCodeIsOneInForceOnTheClosingsEnd)
{
    forms::TF_PesquisaGlobal5 pesquisa(conn());
    // Registers a local object as the global search dialog. The pointer is set back to null at the
    // end of the test, before the object goes out of scope.
    forms::setF_PesquisaGlobal5(&pesquisa);
    QStringList listed;
    // Stands in for showing the search: it reads the result rows and answers as if the user had
    // accepted.
    pesquisa.setModalRunner([&](QDialog&) {
        db::Dataset& found = *pesquisa.Query();
        for (found.first(); !found.eof(); found.next())
            listed << QString::fromStdString(found.field("Código").asText() + " " +
                                             found.field("Tributo").asText());
        // The loop has run to the end of the rows, so the cursor is put on the row to be taken
        // over before Accepted is returned.
        EXPECT_TRUE(found.locate("Código", db::Value("2.01")));
        return int(QDialog::Accepted);
    });
    ui::ScopedMessageResponder messages;
    newAccount([&](db::Dataset& row) {
        m_dialog->B_CodPadraoParteB()->click();
        EXPECT_EQ(listed, QStringList({"1.01 IRPJ", "2.01 CSLL"}));
        // One pick has to fill three things: the visible code, the id that is stored and the
        // description beside it.
        EXPECT_EQ(row.field("codigo_tabela_rfb").asText(), "2.01");
        EXPECT_EQ(row.field("id_apuracao_lalur_tabela_rfb").asInteger(), 2);
        EXPECT_EQ(m_dialog->LblDescCodigoPadraoParteB()->text(), "Base de cálculo negativa");

        // A code that does not exist is refused; an emptied one leaves no code at all.
        type(m_dialog->DBE_CodigoPadraoParteB(), "7.77");
        m_dialog->DBE_Descricao()->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(messages.texts(), QStringList({"Código não encontrado, por favor, verifique!"}));
        type(m_dialog->DBE_CodigoPadraoParteB(), "");
        m_dialog->DBE_Descricao()->setFocus(Qt::OtherFocusReason);
        EXPECT_TRUE(row.field("id_apuracao_lalur_tabela_rfb").isNull());
        EXPECT_EQ(m_dialog->LblDescCodigoPadraoParteB()->text(), "");
        m_dialog->Cancela();
    });
    forms::setF_PesquisaGlobal5(nullptr);
}

// The explanation follows the type in the row: C, the default, raises the taxable profit of later
// periods, and D reduces it.
TEST_F(TF_Lalur_IdentificacaoConta_DetalhesTest, TheTypeIsExplained)
{
    newAccount([&](db::Dataset&) {
        EXPECT_EQ(m_dialog->LBLDescTipo()->text(),
                  "Para valores que aumentam o lucro real em períodos subsequentes");
        // The second item of the list is D. Picking it must change the label and the field
        // together, without leaving the combo box first.
        m_dialog->DBC_Tipo()->pick(1);
        EXPECT_EQ(m_dialog->LBLDescTipo()->text(),
                  "Para prejuízos ou valores que reduzam o lucro real em períodos subsequentes.");
        EXPECT_EQ(m_accounts->dataset().field("tipo").asText(), "D");
        m_dialog->Cancela();
    });
}

} // namespace
