/*
 * Provides a small list and its detail over the table forms_test.item, plus the fixture that
 * prepares the table, the user's rights and the error handler around each test. The list's buttons
 * pass its main table to the detail, and the detail's controls are bound to that same dataset
 * through the list's data source, so both windows work on one current record. Errors that reach
 * the guard land in `errors`, while a refusal by the list's own rule shows a message and aborts
 * silently. Tests that open the detail go through whileModal, since the opening call does not
 * return until the window closes.
 */
#include "FormsTestSupport.h"

#include "platform/db/Dataset.h"
#include "platform/db/SilentAbort.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace norva::test {

const char* const refusedName = "RECUSA";
const char* const refusalMessage = "Nome recusado";

ItemDetail::ItemDetail(QWidget* parent, ui::DataSource* source)
    : TF_DetailGrid5(parent), m_nome(new ui::DBEdit), m_valor(new ui::DBEdit),
      m_grid(new ui::DatasetGrid)
{
    setObjectName(QStringLiteral("F_ItemDetail"));
    auto* layout = new QVBoxLayout(clientArea());
    m_nome->setObjectName(QStringLiteral("DBE_Nome"));
    m_nome->setDataSource(source, "nome");
    m_valor->setObjectName(QStringLiteral("DBE_Valor"));
    m_valor->setDataSource(source, "valor");
    m_grid->setObjectName(QStringLiteral("cxGridItens"));
    m_grid->setColumns({{.field = "id", .caption = "Id"},
                        {.field = "nome", .caption = "Nome"},
                        {.field = "valor", .caption = "Valor"}});
    // The grid takes the dataset from the source at this moment, so the source must already have
    // its dataset when the detail is built.
    m_grid->setDataset(source->dataset());
    // Makes the grid editable, so that a test can see the view-only state turn it read-only and a
    // later record turn it back.
    m_grid->model().setReadOnly(false);
    layout->addWidget(m_nome);
    layout->addWidget(m_valor);
    layout->addWidget(m_grid);
    attachGridMenu(m_grid);
    setFirstTabField(m_nome);
}

ItemList::ItemList(db::Connection& connection) : TF_EntryGrid5(connection), m_detail(nullptr)
{
    setObjectName(QStringLiteral("F_ItemList"));
    MainTable().setSql("select id, nome, valor from forms_test.item order by id");
    // The key is written only by the insert; update and delete find the row by :OLD_ID and leave
    // the id as it is.
    MainTable().setUpdateSql(
        db::UpdateSql("insert into forms_test.item (id, nome, valor) values (:ID, :NOME, :VALOR)",
                      "update forms_test.item set nome = :NOME, valor = :VALOR where id = :OLD_ID",
                      "delete from forms_test.item where id = :OLD_ID"));
    auto& events = MainTable().events();
    // The id is taken as soon as a record is inserted. The sequence starts at 100, clear of the
    // ids 1 and 2 that tests insert by hand, and is not reset between tests, so no test should
    // expect a particular value.
    events.afterInsert = [](db::Dataset& dataset) {
        auto next = dataset.connection().exec("select nextval('forms_test.sq_item')");
        dataset.field("id").setValue(next.integer(0, 0));
    };
    // Runs before the record is posted. The warning tells the user, and SilentAbort then stops the
    // save without a second report, so `errors` stays empty.
    events.beforePost = [this](db::Dataset& dataset) {
        if (dataset.field("nome").asText() == refusedName) {
            ui::MessageBox::warning(QString::fromUtf8(refusalMessage), this);
            throw db::SilentAbort();
        }
    };
    // Created last, because its constructor binds to the data source of the main table configured
    // above. The list is the parent and so destroys it.
    m_detail = new ItemDetail(this, DS_MainTable());
}

void ItemList::B_NovoClick()
{
    m_detail->NovoRegistro(MainTable());
}

void ItemList::B_AlteraClick()
{
    m_detail->AlteraRegistro(MainTable());
}

void ItemList::B_ExcluiClick()
{
    m_detail->ExcluiRegistro(MainTable(), true);
}

void FormsTest::SetUpTestSuite()
{
    ModuleDatabaseTest::SetUpTestSuite();
    // Each suite derived from this fixture runs these statements, hence "if not exists". The
    // message level is raised meanwhile so that the notices about existing objects are not
    // printed.
    conn().exec("set client_min_messages = warning;"
                "create schema if not exists forms_test;"
                "create table if not exists forms_test.item ("
                " id integer primary key,"
                " nome varchar(40) not null,"
                " valor numeric(12,2) check (valor >= 0));"
                "create sequence if not exists forms_test.sq_item start 100;"
                "reset client_min_messages;");
}

void FormsTest::SetUp()
{
    conn().exec("delete from forms_test.item");
    setRights(false, false, false);
    // The previous handler is kept and put back in TearDown; this lambda holds the fixture, so it
    // must not stay installed after the test.
    m_previousHandler = ui::setErrorHandler(
        [this](std::exception_ptr error) { errors << ui::exceptionMessage(error); });
}

void FormsTest::TearDown()
{
    ui::setErrorHandler(m_previousHandler);
    EXPECT_FALSE(conn().inTransaction()) << "a test left the shared session in a transaction";
}

void FormsTest::setRights(bool noInsert, bool noUpdate, bool noDelete)
{
    // The flags are prohibitions: "1" forbids, so setRights(false, true, false) takes away only
    // the right to change records. The upsert lets a test call this repeatedly for the same
    // session user.
    conn().exec("insert into norva.usuario (usuario, nome, no_insert, no_update, no_delete)"
                " values (session_user, 'Teste', $1, $2, $3)"
                " on conflict (usuario) do update set no_insert = excluded.no_insert,"
                " no_update = excluded.no_update, no_delete = excluded.no_delete",
                {noInsert ? "1" : "0", noUpdate ? "1" : "0", noDelete ? "1" : "0"});
}

void FormsTest::insertItem(int id, const std::string& nome, const std::string& valor)
{
    conn().exec("insert into forms_test.item (id, nome, valor) values ($1, $2, $3)",
                {std::to_string(id), nome, valor});
}

void FormsTest::whileModal(QDialog& dialog, const std::function<void()>& start,
                           const std::function<void()>& steps, bool* leftOpen)
{
    bool ran = false;
    bool open = false;
    // A timer of this call: should the run never begin, it goes with the call.
    QTimer timer;
    timer.setSingleShot(true);
    // start() blocks in the dialog's own event loop, so the steps have to be run from inside that
    // loop. A timer of zero fires on its first pass.
    QObject::connect(&timer, &QTimer::timeout, &dialog, [&] {
        ran = true;
        steps();
        open = dialog.isVisible();
        if (open)
            dialog.done(QDialog::Rejected); // ends the run without asking anything
    });
    timer.start(0);
    start();
    // A fatal assertion returns from this helper only; the calling test goes on, with `leftOpen`
    // not written.
    ASSERT_TRUE(ran) << "the dialog's modal run never began";
    if (leftOpen != nullptr)
        *leftOpen = open;
}

void FormsTest::type(QWidget& edit, const QString& text)
{
    // Focus moves (and edits store what they hold) only in the active window.
    QWidget* window = edit.window();
    if (!window->isActiveWindow()) {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    edit.setFocus(Qt::OtherFocusReason);
    // End drops a selection and puts the cursor after the present text, so typing appends: "
    // alterado" on "Primeiro" gives "Primeiro alterado". Clear the edit first to replace its
    // content.
    QTest::keyClick(&edit, Qt::Key_End);
    QTest::keyClicks(&edit, text);
}

} // namespace norva::test
