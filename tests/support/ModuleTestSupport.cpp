/*
 * Lets module tests share the test program's one database session: suite set-up starts the
 * application, then lends that session to a component kept for the whole program, and the SQL
 * helpers query through it too.
 */
#include "ModuleTestSupport.h"

#include "TestDatabase.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

namespace norva::test {

db::Database& dataBaseComponent()
{
    static std::unique_ptr<db::Database> component = [] {
        auto created = std::make_unique<db::Database>("Data_Base");
        created->adoptHandle(TestDatabase::instance().conn().handle());
        return created;
    }();
    return *component;
}

void ModuleDatabaseTest::SetUpTestSuite()
{
    application();
    db::Database& component = dataBaseComponent();
    // The component outlives a suite, so one found disconnected adopts the session again.
    if (!component.connected())
        component.adoptHandle(TestDatabase::instance().conn().handle());
}

db::Connection& ModuleDatabaseTest::conn()
{
    return TestDatabase::instance().conn();
}

std::string ModuleDatabaseTest::scalar(const std::string& sql, const std::vector<db::Param>& params)
{
    return norva::test::scalar(conn(), sql, params);
}

QString makeTemporaryFolder()
{
    // Static, so the numbered folders (1, 2, ...) stay until the program exits.
    static QTemporaryDir root;
    static int count = 0;
    const QString folder = root.filePath(QString::number(++count));
    QDir().mkpath(folder);
    return folder;
}

} // namespace norva::test

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
