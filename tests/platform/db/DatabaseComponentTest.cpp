/*
 * Checks how a named database component gets its session: it either adopts a handle that somebody
 * else owns, or logs in from its parameters when connection() is called. Callers and datasets hold
 * on to the Connection object, which keeps its address while sessions come and go beneath it.
 * Closing the component ends its use of an adopted session but not the session itself.
 */
#include "TestDatabase.h"
#include "platform/db/DataError.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dataset.h"

#include <gtest/gtest.h>

using norva::db::Connection;
using norva::db::Database;
using norva::test::TestDatabase;

TEST(DatabaseComponent, parametersAreLinesReadByNameInAnyCase)
{
    Database component("Teste_Parametros");
    // Either line ending is accepted and the blank line is dropped, which leaves three parameters.
    // Each is split at its first equals sign, so the last value is "7=8".
    component.setParamsText("LANGUAGE=3\r\nUSER NAME=X\n\nDEFAULT COMPANY=7=8\n");
    EXPECT_EQ(component.params().size(), 3u);
    EXPECT_EQ(component.param("language").value_or(""), "3");
    EXPECT_EQ(component.param("Default Company").value_or(""), "7=8");
    EXPECT_FALSE(component.param("PASSWORD").has_value());
    // Components can be found by name, again in any case, for as long as they exist.
    EXPECT_EQ(&Database::named("teste_parametros"), &component);
}

TEST(DatabaseComponent, anAdoptedSessionIsTheOwnersAndKeepsItsAddressAcrossAdoptions)
{
    Connection host = TestDatabase::instance().openSession();
    host.exec("call norva.pkg_norva_set_empresa(42)");
    bool afterConnectRan = false;
    {
        Database component("Data_Base_Adocao");
        component.setAfterConnect([&](Connection&) { afterConnectRan = true; });
        component.adoptHandle(host.handle());
        Connection& first = component.connection();
        EXPECT_EQ(first.exec("select norva.pkg_norva_get_empresa()").text(0, 0), "42");

        Connection other = TestDatabase::instance().openSession();
        component.adoptHandle(other.handle());
        // References taken before the second adoption stay valid but now speak to the other
        // session, where no company has been set; hence the null below.
        EXPECT_EQ(&component.connection(), &first);
        EXPECT_EQ(first.exec("select norva.pkg_norva_get_empresa()").isNull(0, 0), true);
        component.close();
        EXPECT_FALSE(component.connected());
        // The Connection object is still there after close(), but it has no session and refuses to
        // run anything.
        EXPECT_THROW(first.exec("select 1"), norva::db::DatabaseError);
    }
    // The step is for sessions the component opens itself; an adopted one is left as its owner set
    // it up.
    EXPECT_FALSE(afterConnectRan);
    // The host's session outlives the component.
    EXPECT_EQ(host.exec("select 1").text(0, 0), "1");
}

TEST(DatabaseComponent, withoutASessionItLogsInFromItsParametersAndRunsTheAfterConnectStep)
{
    Database component("Data_Base_Propria");
    component.setParams({"CONNINFO=" + TestDatabase::instance().url()});
    component.setAfterConnect([](Connection& c) { c.exec("call norva.pkg_norva_set_empresa(5)"); });
    EXPECT_EQ(component.connection().exec("select norva.pkg_norva_get_empresa()").text(0, 0), "5");

    Database empty("Data_Base_Vazia");
    // With neither a handle nor CONNINFO there is nothing to log in with.
    EXPECT_THROW(empty.connection(), norva::db::DataError);
    EXPECT_THROW(Database::named("nao_existe"), norva::db::DataError);
}

TEST(DatabaseComponent, closesTheDatasetsOpenOnItsSessionAndNoOthers)
{
    Connection host = TestDatabase::instance().openSession();
    Connection elsewhere = TestDatabase::instance().openSession();
    Database component("Data_Base_Conjuntos");
    component.adoptHandle(host.handle());
    norva::db::Dataset open(component.connection(), "select 1 as um");
    norva::db::Dataset neverOpened(component.connection(), "select 2 as dois");
    norva::db::Dataset other(elsewhere, "select 3 as tres");
    open.open();
    other.open();
    {
        // Destroyed at the end of this block while open, so it must have left the component's list
        // by the time that is read.
        norva::db::Dataset gone(component.connection(), "select 4 as quatro");
        gone.open();
    }
    // A dataset is listed from its construction, opened or not, and by its connection: the one
    // built on elsewhere does not appear.
    EXPECT_EQ(component.datasets(), (std::vector<norva::db::Dataset*>{&open, &neverOpened}));

    component.closeDatasets();
    EXPECT_FALSE(open.isActive());
    EXPECT_FALSE(neverOpened.isActive());
    EXPECT_TRUE(other.isActive());
}
