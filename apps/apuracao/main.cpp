// apuracao: the command-line tool over the suite database and the module's engines.
#include "CommandLine.h"
#include "CompareCommand.h"
#include "EcdCommand.h"
#include "EcfCommand.h"
#include "Migrator.h"
#include "PreviewCommand.h"
#include "SuiteSummary.h"
#include "demo/DemoGenerator.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"

#include <cstdlib>
#include <iostream>

using namespace norva;

namespace {

// The ranges quoted here repeat limits enforced in CommandLine::parse, such as the scale up to
// 1000 and the layout numbers, so the two must be changed together.
const char* kHelp = R"(usage: apuracao [--database CONNINFO] COMMAND

Commands:
  db url                 print the connection string in use
  db migrate             apply the schema migrations not yet applied
  db demo [--scale N]    create and seed the demo suite (the journal multiplied by N, 1 to
                         1000); a database already seeded is left as it is
  db summary             print the demo companies, branches, accounts, journal and closings
  ecd --closing ID --output FILE [--order N] [--branches 0,1,3] [--natures 1,3]
      [--layout N] [--store]
                         write the ECD file of a closing in the layout of its period (1 up
                         to 2012, 3 for 2014 to 9 for 2020 on; 2013's layout 2 is not
                         written), or in layout N (1, 3 to 9); the branches
                         default to the head office and every active branch, the order to 1;
                         --store keeps the file in the closing, as its detail screen does
  ecf --closing ID --output FILE [--layout N] [--store]
                         write the ECF file of a closing in the layout of its period (1 for
                         2014 to 9 for 2022 on), or in layout N (1 to 9); --store keeps the
                         file in the closing, as its detail screen does
  validate FILE          check a SPED file against its official layout; exit 0 only for a
                         clean file
  compare ECD-FILE ECF-FILE
                         every difference between the ECD and the ECF of one closing (the
                         K155 and K355 balances against the I155 and I355, the chart J050
                         and J051 against I050 and I051, the entries of M312 and M362
                         against the I200), with the lines of both files; exit 0 only when
                         nothing differs
  preview FILE --output FILE.pdf
                         the statements an ECD (J100, J150 of each J005) or an ECF (L100,
                         L300 of each L030, M300, M350 of each M030) declares, as a PDF

The database is the one of --database, else of NORVA_DATABASE_URL (a libpq connection
string), else the private demo database that ./run starts.
)";

// --database wins over the configured string. Only the ecd, ecf and db commands call this;
// validate, compare and preview work on files alone.
std::string connectionString(const cli::CommandLine& cl)
{
    return cl.database ? *cl.database : db::configuredConnectionString(NORVA_SOURCE_DIR);
}

// Checks that options fit the command, then hands over to the command's function and returns its
// exit code. The checks on --store, --layout and --output stand before the dispatch, so a
// misplaced one is refused before any file or database is opened.
int run(const cli::CommandLine& cl)
{
    const auto& w = cl.words;
    // Help asked for is a success; a call without a command prints the same text but exits with 2,
    // like other usage errors. Since parsing comes first, an unknown option is reported even
    // beside --help.
    if (cl.help || w.empty()) {
        std::cout << kHelp;
        return cl.help ? 0 : 2;
    }
    if (cl.store && w[0] != "ecd" && w[0] != "ecf")
        throw cli::UsageError{"--store goes with ecd and ecf"};
    if (cl.layout && w[0] != "ecd" && w[0] != "ecf")
        throw cli::UsageError{"--layout goes with ecd and ecf"};
    if (cl.output && w[0] != "ecd" && w[0] != "ecf" && w[0] != "preview")
        throw cli::UsageError{"--output goes with ecd, ecf and preview"};
    if (w[0] == "validate")
        return cli::runValidate(cl, std::cout);
    if (w[0] == "compare")
        return cli::runCompare(cl, std::cout);
    if (w[0] == "preview")
        return cli::runPreview(cl, std::cout);
    if (w[0] == "ecd") {
        // The ecd and ecf commands take their input from options alone, so a second word is
        // refused rather than ignored.
        if (w.size() != 1)
            throw cli::UsageError{"unexpected word '" + w[1] + "'"};
        return cli::runEcd(cl, connectionString(cl));
    }
    if (w[0] == "ecf") {
        if (w.size() != 1)
            throw cli::UsageError{"unexpected word '" + w[1] + "'"};
        if (cl.order || cl.branches || cl.natures)
            throw cli::UsageError{"--order, --branches and --natures go with ecd"};
        return cli::runEcf(cl, connectionString(cl));
    }
    if (w[0] != "db")
        throw cli::UsageError{"unknown command '" + w[0] + "'"};
    // The conditional reads w[2] only when there are more than two words, so a bare "db" gets the
    // list of subcommands instead of an access past the end.
    if (w.size() != 2)
        throw cli::UsageError{w.size() < 2 ? "db needs a subcommand: url, migrate, demo, summary"
                                           : "unexpected word '" + w[2] + "'"};
    const std::string& sub = w[1];
    // The subcommand is checked before the connection is opened, so a misspelt one is reported as
    // a usage error even when the database is down.
    if (sub != "url" && sub != "migrate" && sub != "demo" && sub != "summary")
        throw cli::UsageError{"unknown subcommand 'db " + sub + "'"};
    if (cl.scale && sub != "demo")
        throw cli::UsageError{"--scale goes with db demo"};

    // "db url" returns before the connection below is opened, so it also works when the database
    // cannot be reached.
    const std::string url = connectionString(cl);
    if (sub == "url") {
        // A password in the string stays out of terminals and logs.
        std::cout << db::withPasswordMasked(url) << "\n";
        return 0;
    }

    db::Connection conn = db::Connection::open(url);
    suite::Migrator migrator(conn);
    if (sub == "migrate") {
        // The callback prints each migration's name as it is reported; the returned list serves
        // only to tell whether anything was applied.
        auto applied = migrator.migrate(
            [](const std::string& name) { std::cout << "applied " << name << "\n"; });
        std::cout << "schema at version " << migrator.currentVersion()
                  << (applied.empty() ? " (already up to date)\n" : "\n");
        return 0;
    }
    if (sub == "demo") {
        // The schema is brought up to date first, because the generator writes into its tables. No
        // callback is passed, so the names of the migrations are not printed here.
        migrator.migrate();
        demo::DemoOptions options;
        options.scale = cl.scale.value_or(1);
        demo::DemoGenerator generator(conn, options);
        // A false result means that the database already holds companies; that is reported but
        // still exits with 0, so the command can be repeated. std::endl flushes after each step,
        // which lets progress appear during a long run.
        if (!generator.generate([](const std::string& step) { std::cout << step << std::endl; }))
            std::cout << "the database already holds companies: the demo is seeded only into "
                         "an empty suite, nothing was changed\n";
        return 0;
    }
    // Only "summary" is left at this point, as the other three names have returned. It applies no
    // migrations, so the schema its queries need must already be there.
    printSuiteSummary(conn, std::cout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Parsing is inside the try because it throws UsageError too. That type does not derive from
    // std::exception, so it needs a handler of its own; without one it would end the program
    // through std::terminate. Usage errors exit with 2, while other exceptions print their text
    // and fall through to the 1 at the end.
    try {
        return run(cli::CommandLine::parse(argc, argv));
    } catch (const cli::UsageError& e) {
        std::cerr << "apuracao: " << e.message << " (see apuracao --help)\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "apuracao: " << e.what() << "\n";
    }
    return 1;
}
