#include "LineDialogFixture.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/ScopedMessageResponder.h"
#include "taxbooks/TF_Detalhes_ParteB.h"
#include "taxbooks/TF_Lalur_DemonstracaoLucro_Detalhes.h"

#include <QLabel>
#include <QToolButton>
#include <memory>

using namespace norva;
using domain::TaxBook;
using taxbooks::PartBEntryDetails;

namespace {

class PartBEntryDetailsTest : public test::LineDialogFixture
{
protected:
    // The entry dialog of LALUR line 50 opened by its line dialog, new or on the current
    // entry, `steps` run inside it.
    void onEntry(bool added, const std::function<void(PartBEntryDetails&)>& steps)
    {
        db::Dataset& line = openLine(TaxBook::Lalur, "50");
        line.edit();
        taxbooks::TF_Lalur_DemonstracaoLucro_Detalhes dialog(conn(), closing());
        // The outer run works the line dialog, whose button blocks in a second modal run; the
        // inner call queues its timer before that click and so reaches the entry window.
        inModalRun([&] { dialog.AlteraRegistro(line); },
                   [&](QDialog&) {
                       inModalRun(
                           [&] {
                               if (added)
                                   dialog.btnAdd()->click();
                               else
                                   dialog.B_ModM3002T()->click();
                           },
                           [&](QDialog& shown) {
                               auto* entry = dynamic_cast<taxbooks::TF_Detalhes_ParteB*>(&shown);
                               ASSERT_NE(entry, nullptr);
                               EXPECT_EQ(entry->windowTitle(), "Detalhes Parte B - LALUR");
                               steps(*entry);
                           });
                   });
    }

    // Writes past the dialogs, so the line's own VALOR stays as it was: null after resetBooks().
    // The id comes from the sequence, so several entries can be added.
    static void insertEntry(const std::string& line, long long account, const char* value,
                            const char* side)
    {
        conn().exec("insert into norva_fis.apuracao_lalur_lanc_parteb"
                    " (id_apuracao_lalur_lanc_parteb, id_apuracao_lalur,"
                    "  id_apuracao_lalur_c_parteb, valor, tipo)"
                    " values (nextval('norva_fis.sq_apuracao_lalur_lanc_parteb'), $1::bigint,"
                    "         $2::bigint, $3::numeric, $4)",
                    {line, std::to_string(account), std::string(value), std::string(side)});
    }

    // The LALUR entries of all lines in one string, ordered by account, such as "PB1:5.00D
    // PB2:10.00C". With no entries string_agg gives null, which scalar() turns into its text for
    // null.
    static std::string entries()
    {
        return scalar("select string_agg(c.codigo_conta || ':' || e.valor || e.tipo, ' '"
                      " order by c.codigo_conta) from norva_fis.apuracao_lalur_lanc_parteb e"
                      " join norva_fis.apuracao_lalur_contas_parteb c"
                      "   on c.id_lalur_contas_parteb = e.id_apuracao_lalur_c_parteb");
    }
};

TEST_F(PartBEntryDetailsTest, AnAccountUsedByAnotherEntryOfTheLineIsNeitherOfferedNorAccepted)
{
    insertEntry(std::to_string(lineId(TaxBook::Lalur, "50")), 6201, "10", "D"); // PB1
    ui::ScopedMessageResponder messages;
    onEntry(true, [&](PartBEntryDetails& entry) {
        EXPECT_TRUE(entry.edtCodigo()->isEnabled() && !entry.edtCodigo()->isReadOnly());
        QStringList* offered = collectSearch("Código");
        entry.B_CodPadraoParteB()->click();
        // PB1 is the line's already; PBC is an account of the CSLL.
        EXPECT_EQ(offered->join(' ').toStdString(), "PB2");
        db::Dataset& row = *entry.MainTable();
        // One code for each reason to refuse: already used on the line, of the other tax, and
        // unknown. Leaving the field must fail and empty it each time.
        for (const char* code : {"PB1", "PBC", "XX9"}) {
            row.field("CODIGO_CONTA").setValue(db::Value(code));
            EXPECT_FALSE(ui::guard([&] { entry.edtCodigoExit(); })) << code;
            EXPECT_TRUE(row.field("CODIGO_CONTA").isNull()) << code;
        }
        // Accepting the row must fill in the description and the id as well as the code; 6202 is
        // PB2.
        pickInSearch("Código", "PB2");
        entry.B_CodPadraoParteB()->click();
        EXPECT_EQ(row.field("CODIGO_CONTA").asText(), "PB2");
        EXPECT_EQ(row.field("DESCRICAO").asText(), "Depreciação acelerada");
        EXPECT_EQ(row.field("ID_APURACAO_LALUR_C_PARTEB").asInteger(), 6202);
    });
    EXPECT_EQ(messages.texts(), QStringList({"Código de Conta Inválido", "Código de Conta Inválido",
                                             "Código de Conta Inválido"}));

    // The entry being changed keeps its own account, and its account cannot change.
    messages.clear();
    // The first run was closed without a save, so PB1 is still the only entry of the line and the
    // one this run opens.
    onEntry(false, [&](PartBEntryDetails& entry) {
        EXPECT_TRUE(entry.edtCodigo()->isReadOnly());
        EXPECT_FALSE(entry.B_CodPadraoParteB()->isEnabled());
        EXPECT_EQ(entry.MainTable()->field("CODIGO_CONTA").asText(), "PB1");
        // PB1 is in use, but by this very entry, so leaving the field must succeed.
        EXPECT_TRUE(ui::guard([&] { entry.edtCodigoExit(); }));
    });
    EXPECT_EQ(messages.texts(), QStringList());
}

TEST_F(PartBEntryDetailsTest, AnEntryIsSavedOnlyWithAnAccountAValueAndASide)
{
    struct Case
    {
        const char* what;
        const char* code;
        const char* value;
        const char* side;
        const char* message; // empty: saved
        // False skips the leave handler, so the save itself has to check the account.
        bool leaveCode = true;
    };
    const Case cases[] = {
        {"no value", "PB2", nullptr, "D", "Obrigatório informar o valor!"},
        {"no side", "PB2", "10", nullptr, "Obrigatório informar se é crédito ou débito!"},
        {"no account", nullptr, "10", "D", "Código de Conta Inválido"},
        {"an account of the CSLL, typed and never left", "PBC", "10", "D",
         "Código de Conta Inválido", false},
        {"the account of another entry, typed and never left", "PB1", "10", "D",
         "Código de Conta Inválido", false},
        {"complete", "PB2", "10", "C", ""},
        {"complete, typed and never left", "PB2", "10", "C", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with PB1 at 5 D alone; otherwise the second complete case would find
        // PB2 already used.
        resetBooks();
        insertEntry(std::to_string(lineId(TaxBook::Lalur, "50")), 6201, "5", "D"); // PB1
        ui::ScopedMessageResponder messages;
        bool stayed = false;
        onEntry(true, [&](PartBEntryDetails& entry) {
            db::Dataset& row = *entry.MainTable();
            if (c.code != nullptr) {
                row.field("CODIGO_CONTA").setValue(db::Value(c.code));
                if (c.leaveCode)
                    entry.edtCodigoExit();
            }
            if (c.value != nullptr)
                row.field("VALOR").setValue(db::Value(db::Decimal::parse(c.value)));
            if (c.side != nullptr)
                row.field("TIPO").setValue(db::Value(c.side));
            entry.B_Grava()->click();
            // A save closes the window only when it succeeds, so this tells the two outcomes
            // apart.
            stayed = entry.isVisible();
            if (stayed)
                entry.Cancela();
        });
        EXPECT_EQ(messages.texts().join('|').toStdString(), c.message);
        EXPECT_EQ(stayed, *c.message != '\0');
        EXPECT_EQ(entries(), *c.message ? "PB1:5.00D" : "PB1:5.00D PB2:10.00C");
        // The line (an addition) takes the value of its entries at once.
        EXPECT_EQ(storedValue(TaxBook::Lalur, "50"), *c.message ? "<null>" : "-5.00");
    }
}

TEST_F(PartBEntryDetailsTest, AnEntryWhoseLineCannotBeWrittenStaysInTheDialogUnsavedUntilItCanBe)
{
    // The trigger refuses an update only when valor changes, which is what saving an entry does to
    // its line. The function lives in pg_temp, so it belongs to this session and ends with it.
    conn().exec("create function pg_temp.recusa_linha() returns trigger language plpgsql as"
                " $$ begin raise exception 'linha recusada'; end $$;"
                "create trigger recusa_linha before update on norva_fis.apuracao_lalur"
                " for each row when (new.valor is distinct from old.valor)"
                " execute function pg_temp.recusa_linha()");
    ui::ScopedMessageResponder messages;
    onEntry(true, [&](PartBEntryDetails& entry) {
        db::Dataset& row = *entry.MainTable();
        row.field("CODIGO_CONTA").setValue(db::Value("PB2"));
        entry.edtCodigoExit();
        row.field("VALOR").setValue(db::Value(db::Decimal(25)));
        row.field("TIPO").setValue(db::Value("D"));
        entry.B_Grava()->click();
        ASSERT_EQ(m_errors.size(), 1);
        EXPECT_TRUE(m_errors.front().contains("linha recusada"));
        // The error was expected; left in the list it would fail TearDown().
        m_errors.clear();
        EXPECT_TRUE(entry.isVisible());
        // Still cached and being changed, as typed: a second save writes it.
        EXPECT_TRUE(row.updatesPending());
        EXPECT_EQ(row.state(), db::DatasetState::Edit);
        // The typed 25 is still there, without the two decimals that stored values show.
        EXPECT_EQ(row.field("VALOR").asText(), "25");
        // An entry must not be stored without its line's new value, so nothing of it may remain.
        EXPECT_EQ(entries(), "<null>");

        conn().exec("drop trigger recusa_linha on norva_fis.apuracao_lalur");
        entry.B_Grava()->click();
        EXPECT_FALSE(entry.isVisible());
    });
    EXPECT_EQ(entries(), "PB2:25.00D");
    EXPECT_EQ(storedValue(TaxBook::Lalur, "50"), "25.00");
    EXPECT_EQ(messages.texts(), QStringList());
}

TEST_F(PartBEntryDetailsTest, TheBalanceLeftCountsTheOtherEntriesOfTheAccountInThePeriod)
{
    const std::string exclusion = std::to_string(lineId(TaxBook::Lalur, "100"));
    const std::string secondQuarter =
        scalar("select a.id_apuracao_lalur from norva_fis.apuracao_lalur a"
               " join norva_fis.tipo_lancamento_lalur t using (id_tipo_lancamento_lalur)"
               " where a.id_apuracao_contabil = 610 and a.data_inicial = date '2022-04-01'"
               "   and t.codigo_lancamento = '100'");
    struct Case
    {
        const char* what;
        const char* code;
        // Run inside the loop after resetBooks(), which would delete rows inserted while the table
        // was built.
        std::function<void()> others;
        const char* moved;     // LANCAMENTO and TIPO of the period
        const char* available; // DISPONIVEL
        const char* side;      // lbTipo
    };
    // PB1 opens at 100 C, shown as -100.00 while nothing has moved it. A debit of 30 gives 30 -
    // 100 = -70.00, and a credit of 20 gives 100 + 20 = 120.00. The second quarter's 30 leaves the
    // figure at -100.00, and PB2, opened at 0, has no side to show.
    const Case cases[] = {
        {"nothing else moved it", "PB1", [] {}, "0.00/<null>", "-100.00", "C"},
        {"a debit in another line of the quarter", "PB1",
         [&] { insertEntry(exclusion, 6201, "30", "D"); }, "30.00/D", "-70.00", "D"},
        {"a credit in another line of the quarter", "PB1",
         [&] { insertEntry(exclusion, 6201, "20", "C"); }, "20.00/C", "120.00", "C"},
        {"an entry of another quarter", "PB1", [&] { insertEntry(secondQuarter, 6201, "30", "D"); },
         "0.00/<null>", "-100.00", "C"},
        {"nothing left", "PB2", [] {}, "0.00/<null>", "0.00", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetBooks();
        c.others();
        onEntry(true, [&](PartBEntryDetails& entry) {
            // Hidden until the account field is left, when the balance is looked up.
            EXPECT_FALSE(entry.lbTipo()->isVisible());
            entry.MainTable()->field("CODIGO_CONTA").setValue(db::Value(c.code));
            entry.edtCodigoExit();
            db::Dataset& balance = entry.balanceQuery();
            const auto text = [](const db::Field& field) {
                return field.isNull() ? std::string("<null>") : field.asText();
            };
            EXPECT_EQ(text(balance.field("LANCAMENTO")) + "/" + text(balance.field("TIPO")),
                      c.moved);
            EXPECT_EQ(balance.field("DISPONIVEL").asText(), c.available);
            EXPECT_TRUE(entry.lbTipo()->isVisible());
            EXPECT_EQ(entry.lbTipo()->text().toStdString(), c.side);
        });
    }
}

} // namespace
