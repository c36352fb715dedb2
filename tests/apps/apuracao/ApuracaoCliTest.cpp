// The command-line tool run as a user runs it: exit status and what it prints.
#include "ProgramRun.h"
#include "TestDatabase.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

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
        {"frobnicate", "", 2, "unknown command 'frobnicate'"},
        {"ecd --output /tmp/x.txt", "", 2, "ecd needs --closing ID and --output FILE"},
        {"ecd --closing 0 --output /tmp/x.txt", "", 2, "--closing takes a whole number from 1 up"},
        {"ecd --closing 1 --natures 1,13", "", 2, "--natures takes the book natures 1 to 12"},
        {"ecd --closing 1 --layout 2", "", 2, "--layout takes an ECD layout 1 or 3 to 9, not '2'"},
        {"ecd --closing 1 --layout 10", "", 2,
         "--layout takes an ECD layout 1 or 3 to 9, not '10'"},
        {"ecf --closing 1 --layout 0", "", 2, "--layout takes a whole number from 1 up"},
        {"ecf --closing 1 --layout 10", "", 2, "--layout takes an ECF layout 1 to 9, not '10'"},
        {"db migrate --layout 8", "", 2, "--layout goes with ecd and ecf"},
        {"ecd --closing 999999 --output /tmp/x.txt", noServer, 1,
         "could not connect to the database"},
        {"db migrate --store", "", 2, "--store goes with ecd"},
        {"validate", "", 2, "validate takes one file"},
        {"validate /nonexistent/ECD.txt", "", 1, "/nonexistent/ECD.txt:0: "},
        {"compare /tmp/ECD.txt", "", 2, "compare takes an ECD file and an ECF file"},
        {"preview /tmp/ECD.txt", "", 2, "preview takes a file and --output FILE.pdf"},
        {"validate /tmp/ECD.txt --output /tmp/x.pdf", "", 2,
         "--output goes with ecd, ecf and preview"},
        {"preview /dev/null --output /tmp/x.pdf", "", 1, "O arquivo /dev/null está vazio."},
        {"compare /nonexistent/ECD.txt /nonexistent/ECF.txt", "", 1,
         "Não foi possível ler a ECF /nonexistent/ECF.txt: No such file or directory."},
        {"db demo --scale 0", "", 2, "--scale takes a whole number from 1 up"},
        {"db demo --scale 1001", "", 2, "--scale takes a whole number from 1 to 1000"},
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

    // The string in use, its password masked whichever form it has.
    const struct
    {
        const char* configured;
        const char* shown;
    } urls[] = {
        {"host=/tmp dbname=outra", "host=/tmp dbname=outra\n"},
        {"host=/tmp dbname=outra password=segredo",
         "password=******** dbname='outra' host='/tmp'\n"},
        {"postgresql://norva:segredo@localhost/outra",
         "user='norva' password=******** dbname='outra' host='localhost'\n"},
    };
    for (const auto& url : urls) {
        ProgramOutcome shown = run("db url", "NORVA_DATABASE_URL=" + quoted(url.configured));
        EXPECT_EQ(shown.output, url.shown) << url.configured;
    }

    ProgramOutcome help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("db demo [--scale N]"), std::string::npos);
}

TEST(ApuracaoCli, anEcdOfAClosingThatDoesNotExistSaysSoAndWritesNothing)
{
    const std::string db = "--database " + quoted(norva::test::TestDatabase::instance().url());
    const std::string target = "/tmp/norva-cli-test-ECD-" + std::to_string(::getpid()) + ".txt";
    ProgramOutcome o = run("ecd " + db + " --closing 999999 --output " + quoted(target));
    EXPECT_EQ(o.status, 1) << o.output;
    EXPECT_NE(o.output.find("a apuração contábil 999999 não existe"), std::string::npos)
        << o.output;
    EXPECT_FALSE(std::filesystem::exists(target));
}

// /dev/zero is one endless line of NUL bytes: the tool reads a bounded piece of it, says the
// line is too long and stops, well inside a memory limit it would otherwise exceed.
TEST(ApuracaoCli, validateOfAnEndlessLineStaysWithinBoundedMemory)
{
    ProgramOutcome o = norva::test::runProgram(
        "ulimit -v 400000; " + std::string(APURACAO_PROGRAM) + " validate /dev/zero");
    EXPECT_EQ(o.status, 1) << o.output;
    EXPECT_EQ(o.output, "/dev/zero:1: Linha com mais de 32 MiB: o resto dela não foi lido.\n"
                        "/dev/zero:1: A primeira linha deve ser o registro 0000.\n");
}

// A name is echoed with every problem: a control character in it is written out, never sent
// to the terminal.
TEST(ApuracaoCli, validateEchoesNoControlCharacterOfTheFileName)
{
    ProgramOutcome o = run("validate " + quoted("/nonexistent/\x1b[2J\x07.txt"));
    EXPECT_EQ(o.status, 1) << o.output;
    EXPECT_EQ(o.output.find('\x1b'), std::string::npos) << o.output;
    EXPECT_EQ(o.output.rfind("/nonexistent/\\x1B[2J\\x07.txt:0: ", 0), 0u) << o.output;
}

// The comparison keeps the chart, the balances per account and the entries the ECF names, never
// the book's journal: three million entries compare inside a memory limit that the journal's
// numbers alone would exceed.
TEST(ApuracaoCli, compareOfABookOfMillionsOfEntriesStaysWithinBoundedMemory)
{
    const std::string folder = std::filesystem::temp_directory_path().string() +
                               "/norva-cli-compare-" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    const std::string ecd = folder + "/ECD.txt", ecf = folder + "/ECF.txt";
    {
        std::ofstream out(ecd, std::ios::binary);
        out << "|0000|LECD|01012024|31122024|EMPRESA EXEMPLO LTDA|11222333000181|SP||3550308|| "
               "|0|1|0||0|0||N|N|0|0|1|\r\n|I001|0|\r\n|I010|G|9.00|\r\n"
               "|I050|01012024|01|A|1|11||CAIXA|\r\n|I150|01012024|31122024|\r\n"
               "|I155|11||0|D|3000000|0|3000000|D|\r\n";
        for (int entry = 1; entry <= 3'000'000; ++entry)
            out << "|I200|" << entry << "|02012024|1|N| |\r\n";
        out << "|9999|3000007|\r\n";
    }
    {
        std::ofstream out(ecf, std::ios::binary);
        out << "|0000|LECF|0009|11222333000181|EMPRESA EXEMPLO LTDA|0|0|||01012024|31122024|N||0"
               "||\r\n|J050|01012024|01|A|1|11||CAIXA|\r\n|K030|01012024|31122024|A00|\r\n"
               "|K155|11||0|D|3000000|0|3000000|D|\r\n|M030|01012024|31122024|A00|\r\n"
               "|M312|2999999|\r\n|9999|7|\r\n";
    }
    ProgramOutcome o =
        norva::test::runProgram("ulimit -v 150000; " + std::string(APURACAO_PROGRAM) + " compare " +
                                quoted(ecd) + " " + quoted(ecf));
    std::filesystem::remove_all(folder);
    EXPECT_EQ(o.status, 0) << o.output;
    EXPECT_EQ(o.output, ecd + " e " + ecf + ": nenhuma diferença entre a ECD e a ECF\n");
}
