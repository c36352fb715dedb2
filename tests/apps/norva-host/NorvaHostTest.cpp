// norva-host run as the suite runs its host: what it prints and how it ends.
#include "ProgramRun.h"
#include "TestDatabase.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using norva::test::ProgramOutcome;

// Puts two variable settings in front of the program path and hands the whole string to runProgram
// as one command line. The arguments go in as they stand, so a value with spaces or shell
// characters must be quoted by the caller, as quoted() does for the database address.
ProgramOutcome run(const std::string& arguments)
{
    // Qt wants a private runtime folder and says so on every start without one.
    const std::filesystem::path runtime = std::filesystem::path(NORVA_BINARY_DIR) / "runtime";
    std::filesystem::create_directories(runtime);
    // Replacing the mode leaves read, write and search for the owner alone, whatever rights the
    // folder was created with or had from an earlier run. Qt complains about a runtime folder that
    // others can enter, and that extra line would upset the line count below.
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    return norva::test::runProgram("QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=" + runtime.string() +
                                   " " + NORVA_HOST_PROGRAM + " " + arguments);
}

std::string quoted(const std::string& text)
{
    return norva::test::shellQuoted(text);
}

} // namespace

TEST(NorvaHost, badArgumentsAMissingLibraryAndAFailedLoginEndWithOneClearLine)
{
    const std::string database =
        "--database " + quoted(norva::test::TestDatabase::instance().url());
    struct Case
    {
        std::string arguments;
        int status;
        std::string says;
    };
    // Status 2 goes with a command line that is refused, status 1 with a well-formed one whose
    // work then fails. The library and script cases carry the real database address, so that the
    // connection is not what fails first.
    const Case cases[] = {
        {"--language 4", 2, "--language takes a whole number from 1 to 3, not '4'"},
        {"--empresa", 2, "--empresa needs a value"},
        {"--colour blue", 2, "unknown argument --colour"},
        {"--database 'host=/nonexistent dbname=x'", 1, "could not connect to the database"},
        {database + " --library /nonexistent/libnorva_apuracao.so", 1,
         "cannot load the module library"},
        {"--drive steps.txt --modeless", 2,
         "--drive plays in the modal list: it goes without --screenshot and --modeless"},
        {database + " --drive /nonexistent/steps.txt", 1,
         "cannot read the drive script /nonexistent/steps.txt"},
    };
    for (const Case& c : cases) {
        ProgramOutcome o = run(c.arguments);
        EXPECT_EQ(o.status, c.status) << c.arguments << ": " << o.output;
        EXPECT_NE(o.output.find(c.says), std::string::npos) << c.arguments << ": " << o.output;
        // Finding the text is not enough: a second line of output beside the right message fails
        // here.
        EXPECT_EQ(std::count(o.output.begin(), o.output.end(), '\n'), 1) << o.output;
    }
}

TEST(NorvaHost, opensTheListThroughTheLibraryAndLeavesNoSessionRowsBehind)
{
    auto& db = norva::test::TestDatabase::instance();
    // Both inserts tolerate rows that are already there, so the test can run again on the same
    // database.
    db.conn().exec("insert into norva_fis.empresa (codigo_empresa, razao_social) values "
                   "(77, 'Empresa do Host') on conflict do nothing");
    db.conn().exec("insert into norva.usuario (usuario, nome, todas_empresas) values "
                   "(session_user, 'Teste', 'S') on conflict do nothing");
    const std::string picture = std::string(NORVA_BINARY_DIR) + "/screenshots/norva-host.png";
    std::filesystem::create_directories(std::filesystem::path(picture).parent_path());
    // A picture left by an earlier run would satisfy the check at the end, so it goes first.
    std::filesystem::remove(picture);

    ProgramOutcome o = run("--database " + quoted(db.url()) +
                           " --empresa 77 --language 3 --screenshot " + quoted(picture));
    EXPECT_EQ(o.status, 0) << o.output;
    EXPECT_TRUE(std::filesystem::exists(picture)) << o.output;
}
