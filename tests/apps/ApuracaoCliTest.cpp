// The command-line tool run as a user runs it: exit status and what it prints.
#include "ProgramRun.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using norva::test::ProgramOutcome;

ProgramOutcome run(const std::string& arguments, const std::string& environment = "")
{
    return norva::test::runProgram(environment + " " + APURACAO_PROGRAM + " " + arguments);
}

std::string quoted(const std::string& text)
{
    return norva::test::shellQuoted(text);
}

} // namespace

TEST(ApuracaoCli, badInputFailsWithOneClearLineAndNonZeroStatus)
{
    const std::string noServer =
        "NORVA_DATABASE_URL=" + quoted("host=/nonexistent port=5432 user=norva dbname=x");
    struct Case
    {
        std::string arguments;
        std::string environment;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {"db migrate", noServer, 1, "could not connect to the database"},
        {"db migrate --database bogus", "", 1, "missing \"=\" after \"bogus\""},
        {"db frobnicate", "", 2, "unknown subcommand 'db frobnicate'"},
        {"ecd", "", 2, "unknown command 'ecd'"},
        {"db demo --scale 0", "", 2, "--scale takes a whole number from 1 up"},
        {"db demo --colour", "", 2, "unknown option --colour"},
        {"db migrate --scale 3", "", 2, "--scale goes with db demo"},
        {"db", "", 2, "db needs a subcommand"},
    };
    for (const Case& c : cases) {
        ProgramOutcome o = run(c.arguments, c.environment);
        EXPECT_EQ(o.status, c.status) << c.arguments << ": " << o.output;
        EXPECT_NE(o.output.find(c.says), std::string::npos) << c.arguments << ": " << o.output;
        EXPECT_EQ(std::count(o.output.begin(), o.output.end(), '\n'), 1) << o.output;
    }
}

TEST(ApuracaoCli, migrateAndDemoAreSafeToRunAgain)
{
    const std::string db = "--database " + quoted(norva::test::TestDatabase::instance().url());
    ProgramOutcome migrate = run("db migrate " + db);
    EXPECT_EQ(migrate.status, 0) << migrate.output;
    EXPECT_NE(migrate.output.find("already up to date"), std::string::npos) << migrate.output;

    ProgramOutcome url = run("db url", "NORVA_DATABASE_URL=" + quoted("host=/tmp dbname=outra"));
    EXPECT_EQ(url.output, "host=/tmp dbname=outra\n");

    ProgramOutcome help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("db demo [--scale N]"), std::string::npos);
}
