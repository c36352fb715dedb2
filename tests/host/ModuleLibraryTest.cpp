/*
 * Drives the library's single instance as a host program would: start it up, hand it a session's
 * handle with dbSync, open the lookup dialog or the closing list, then exit. After dbSync the
 * module and the test work in one database session, so a company set or a row written on one side
 * can be read on the other. Rows in norva_session carry parameters and the language across that
 * call. The language is global, so the tests that change it set it back to 1. The last test skips
 * dbSync and makes the module's database log in from its own parameters.
 */
#include "host/ModuleLibrary.h"

#include "TestApplication.h"
#include "TestDatabase.h"
#include "closing/TF_ApuracaoContabil.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "host/TDataModule_Library.h"
#include "platform/db/Dataset.h"
#include "platform/ui/LanguageDispatcher.h"
#include "platform/ui/ScopedMessageResponder.h"
#include "shared/U_NORVA.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>
#include <gtest/gtest.h>

using norva::db::Connection;
using norva::host::ModuleLibrary;
using norva::test::TestDatabase;

namespace {

// Each test gets its own host connection and a freshly started library. m_host is destroyed after
// TearDown, so exit() runs while the host's session is still open.
class ModuleLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The host's application object, as norva-host has one before loading the library;
        // it stays for the whole program.
        norva::test::application();
        m_host = std::make_unique<Connection>(TestDatabase::instance().openSession());
        library().startUp();
    }
    // A test may have called exit() already; the further call here is harmless because exit() then
    // finds nothing to free.
    void TearDown() override { library().exit(); }

    ModuleLibrary& library() { return ModuleLibrary::instance(); }
    Connection& host() { return *m_host; }
    // The order goes into n_value. The first test writes USER NAME with 2 before LANGUAGE with 1
    // and expects LANGUAGE first in the list.
    void writeSessionRow(const std::string& name, const std::string& value, int order)
    {
        host().exec("insert into norva.norva_session (name, c_value, n_value) values ($1, $2, $3)",
                    {name, value, std::to_string(order)});
    }
    std::vector<std::string> params() { return library().dataModule()->Database1().params(); }

    std::unique_ptr<Connection> m_host;
};

} // namespace

TEST_F(ModuleLibraryTest, dbSyncTurnsTheHostsRowsIntoTheParameterListOnceAndPicksTheLanguage)
{
    writeSessionRow("*BDE*USER NAME", "X", 2);
    writeSessionRow("*BDE*LANGUAGE", "3", 1);
    // Without the *BDE* marker this row is no parameter, so dbSync must neither list it nor delete
    // it.
    writeSessionRow("OUTRA", "fica", 3);
    library().dbSync(host().handle());

    EXPECT_EQ(params(), (std::vector<std::string>{"LANGUAGE=3", "USER NAME=X"}));
    EXPECT_EQ(norva::ui::LanguageDispatcher::instance().language(), 3);
    // The marked rows are gone after being read once; a later dbSync in this session would not
    // find them again.
    EXPECT_EQ(host().exec("select string_agg(name, ',') from norva.norva_session").text(0, 0),
              "OUTRA");
    norva::ui::LanguageDispatcher::instance().setLanguage(1);
}

TEST_F(ModuleLibraryTest, parameterNamesLoseEveryMarkerAndABadLanguageMeansPortuguese)
{
    // One round of dbSync: the rows written before it, then the parameter list and language
    // expected after it.
    struct Case
    {
        std::vector<std::pair<std::string, std::string>> rows;
        std::vector<std::string> params;
        int language;
    };
    // The marker goes wherever it stands, so *BDE*A*BDE*B becomes AB. A language that is no number
    // stays in the list as text but selects 1. The last case has no rows and follows one that
    // selected 2, so it shows that dbSync replaces the list and the language rather than keeping
    // the earlier ones.
    const Case cases[] = {
        {{{"*BDE*A*BDE*B", "1"}}, {"AB=1"}, 1},
        {{{"*BDE*LANGUAGE", "inglês"}}, {"LANGUAGE=inglês"}, 1},
        {{{"*BDE*LANGUAGE", "2"}}, {"LANGUAGE=2"}, 2},
        {{}, {}, 1},
    };
    for (const Case& c : cases) {
        int order = 0;
        for (const auto& [name, value] : c.rows)
            writeSessionRow(name, value, ++order);
        library().dbSync(host().handle());
        EXPECT_EQ(params(), c.params);
        EXPECT_EQ(norva::ui::LanguageDispatcher::instance().language(), c.language);
    }
    norva::ui::LanguageDispatcher::instance().setLanguage(1);
}

TEST_F(ModuleLibraryTest, theModuleWorksInTheHostsOwnSession)
{
    // The company belongs to the session, so the module can read 77 only by working in the host's
    // session and not in one of its own.
    host().exec("call norva.pkg_norva_set_empresa(77)");
    library().dbSync(host().handle());
    EXPECT_EQ(norva::shared::EmpresaAtual(), 77);
    // What the module does in the session, the host sees.
    library().dataModule()->Database1().connection().exec(
        "insert into norva.clausula_in (chave, numero) values (9, 1)");
    // Counted through the host's connection: the row is visible even if uncommitted, since both
    // sides share the session.
    EXPECT_EQ(host().exec("select count(*) from norva.clausula_in where chave = 9").text(0, 0),
              "1");
}

TEST_F(ModuleLibraryTest, theLookupDialogMadeAtStartUpSearchesInTheSessionDbSyncGives)
{
    host().exec("call norva.pkg_norva_set_empresa(31)");
    library().dbSync(host().handle());
    norva::forms::TF_PesquisaGlobal5& pesquisa = *library().pesquisa();
    // Takes the place of the modal loop and accepts at once, so that Open returns without a user.
    pesquisa.setModalRunner([](QDialog&) { return int(QDialog::Accepted); });
    // The query asks the session for its own company, so 31 comes back only if the dialog, which
    // startUp made before any session was given, searches in the host's.
    const QVariant company = pesquisa.Open(
        QStringLiteral("select cast(norva.pkg_norva_get_empresa() as integer) as empresa"), 1);
    EXPECT_EQ(company.toInt(), 31);
}

TEST_F(ModuleLibraryTest, dbSyncClosesTheDatasetsOfTheSessionItGivesUp)
{
    host().exec("call norva.pkg_norva_set_empresa(11)");
    library().dbSync(host().handle());
    // The dataset is tied to the module's Connection object, which stays the same when dbSync
    // changes the session beneath it. That is why it can be reopened below and then read 12.
    norva::db::Dataset empresa(library().dataModule()->Database1().connection(),
                               "select norva.pkg_norva_get_empresa() as empresa");
    empresa.open();
    ASSERT_EQ(empresa.field("empresa").value().toInteger(), 11);

    Connection next = TestDatabase::instance().openSession();
    next.exec("call norva.pkg_norva_set_empresa(12)");
    library().dbSync(next.handle());
    EXPECT_FALSE(empresa.isActive());
    empresa.open();
    EXPECT_EQ(empresa.field("empresa").value().toInteger(), 12);
    // next is destroyed at the end of this test, before TearDown. Going back to the host's session
    // keeps exit() from meeting a handle that is already closed.
    library().dbSync(host().handle());
}

TEST_F(ModuleLibraryTest, theModalListNeedsClocksWithinThreeHoursAndTheModelessOneNever)
{
    library().dbSync(host().handle());
    // Read once, so that every case's local clock is this time plus its offset.
    const QDateTime server = norva::shared::DataServidor();
    struct Case
    {
        qint64 offsetSeconds;
        bool modal;
        bool shown;
    };
    // The modal cases lie one minute inside and one minute outside three hours, ahead and behind,
    // which leaves room for the seconds the test itself takes. The modeless case is ten hours off
    // and still opens.
    const Case cases[] = {
        {2 * 3600 + 59 * 60, true, true}, {-(2 * 3600 + 59 * 60), true, true},
        {3 * 3600 + 60, true, false},     {-(3 * 3600 + 60), true, false},
        {10 * 3600, false, true},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so the texts it collects are that case's alone.
        norva::ui::ScopedMessageResponder boxes;
        bool ranModal = false;
        library().setLocalClock([&] { return server.addSecs(c.offsetSeconds); });
        // Being called is the sign that the modal list was reached; returning at once keeps the
        // test from blocking.
        library().setModalRunner([&](QDialog&) {
            ranModal = true;
            return 0;
        });
        library().openClosingList(c.modal);
        const bool warned = !boxes.texts().isEmpty();
        EXPECT_EQ(warned, !c.shown) << c.offsetSeconds;
        if (warned) {
            EXPECT_EQ(boxes.texts().front(),
                      "Data/hora do servidor é muito diferente do computador local.");
        }
        if (c.modal)
            EXPECT_EQ(ranModal, c.shown) << c.offsetSeconds;
        else
            EXPECT_TRUE(library().F_ApuracaoContabil() &&
                        library().F_ApuracaoContabil()->isVisible());
    }
    // Both functions hold references to locals of this test while the library instance lives on,
    // so they are taken out before the test returns.
    library().setLocalClock({});
    library().setModalRunner({});
}

TEST_F(ModuleLibraryTest, theListOpensOnTheClosingsOfTheSessionsCompany)
{
    host().exec("insert into norva_fis.empresa (codigo_empresa, razao_social) values"
                " (61, 'Primeira'), (62, 'Segunda') on conflict do nothing");
    // Unlike the other inserts this one updates on conflict, because a row already there for the
    // user could hold another value in todas_empresas.
    host().exec("insert into norva.usuario (usuario, nome, todas_empresas) values"
                " (session_user, 'Teste', 'S') on conflict (usuario) do update"
                " set todas_empresas = 'S'");
    host().exec("insert into norva_fis.apuracao_contabil (id_apuracao_contabil, codigo_empresa,"
                " data_inicial, data_final) values (6201, 62, '2022-01-01', '2022-12-31')"
                " on conflict do nothing");
    // Two companies exist and the closing belongs to 62, so the single row expected below depends
    // on the list following the session's company.
    host().exec("call norva.pkg_norva_set_empresa(62)");
    library().dbSync(host().handle());
    library().openClosingList(false);

    auto* list = qobject_cast<norva::closing::TF_ApuracaoContabil*>(library().F_ApuracaoContabil());
    // An assertion rather than an expectation, because the lines below use the pointer.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Apuração Contábil"));
    EXPECT_EQ(list->Q_Empresa().field("codigo_empresa").asInteger(), 62);
    ASSERT_EQ(list->MainTable().recordCount(), 1);
    EXPECT_EQ(list->MainTable().field("id_apuracao_contabil").asInteger(), 6201);
}

TEST_F(ModuleLibraryTest, libExitFreesEverythingOnceAndTheSecondCallFindsNothing)
{
    library().dbSync(host().handle());
    library().openClosingList(false);
    // QPointer turns null by itself when the widget is destroyed, so the check after exit()
    // touches no freed memory.
    QPointer<QWidget> list = library().F_ApuracaoContabil();
    ASSERT_TRUE(list);
    EXPECT_EQ(library().exit(), 0);
    EXPECT_FALSE(list);
    EXPECT_EQ(library().dataModule(), nullptr);
    EXPECT_EQ(library().erro(), nullptr);
    EXPECT_EQ(library().pesquisa(), nullptr);
    // The dialog is also reachable through this global accessor, which must not be left pointing
    // at the freed object.
    EXPECT_EQ(norva::forms::F_PesquisaGlobal5(), nullptr);
    EXPECT_EQ(library().exit(), 0);
    // The host's session survives the module.
    EXPECT_EQ(host().exec("select 1").text(0, 0), "1");
}

TEST_F(ModuleLibraryTest, aSessionTheModuleOpensByItselfTakesTheRoleTheDateStyleAndTheCompany)
{
    struct Case
    {
        std::string company;
        std::string expected;
    };
    // A numeric company is taken as it is; one that is no number, or none given, yields 1.
    const Case cases[] = {{"DEFAULT COMPANY=5", "5"}, {"DEFAULT COMPANY=cinco", "1"}, {"", "1"}};
    for (const Case& c : cases) {
        norva::db::Database& base = library().dataModule()->Database1();
        // Closed before the parameters change and again at the end of the case, so each case logs
        // in anew when connection() is called.
        base.close();
        std::vector<std::string> params = {"CONNINFO=" + TestDatabase::instance().url()};
        if (!c.company.empty())
            params.push_back(c.company);
        base.setParams(params);
        Connection& session = base.connection();
        // current_user names the role in force, which may differ from the user that logged in.
        EXPECT_EQ(session.exec("select current_user").text(0, 0), "norva_user");
        EXPECT_EQ(session.exec("select norva.pkg_norva_get_empresa()").text(0, 0), c.expected);
        EXPECT_EQ(session.exec("show datestyle").text(0, 0), "ISO, DMY");
        // Day-first input is what makes this text a valid date; read month first, 31 would be
        // refused as a month.
        EXPECT_EQ(session.exec("select '31/12/2022'::date").text(0, 0), "2022-12-31");
        base.close();
    }
}
