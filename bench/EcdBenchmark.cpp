// Time and memory of writing the ECD of a 2022 closing, as book form G (the general journal) and
// as book form Z (the auxiliary ledger), on the demo suite seeded with about a million journal
// items. The time is set against the bare export of the rows the file is made of, measured in
// the same run on the same server: the period's items joined to their entries, accounts and
// histories in journal order, and the daily balances up to the period's end, each copied from
// the server to a file. Peak memory of the generation is set against its peak on a tenth of the
// journal. The machine is shared, so every figure is the best (time) or the highest (memory)
// of a few interleaved rounds.
#include "Migrator.h"
#include "demo/DemoGenerator.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace norva;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRounds = 3;
const char* const kAloneFlag = "--run-alone";

double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

struct Suite
{
    std::string url;
    long long items = 0;       // the whole journal
    long long bookItems = 0;   // the items of the closing's company and period
    long long bookEntries = 0; // their entries
    long long closing = 0;
    int company = 0;
    std::string initial, final; // the closing's period, ISO dates
};

// A seeded suite per journal size, kept between runs since seeding is measured elsewhere.
Suite seededSuite(const std::string& server, long long targetItems)
{
    const std::string name = "norva_bench_ecd_" + std::to_string(targetItems);
    Suite suite;
    suite.url = db::withDatabase(server, name);
    {
        db::Connection admin = db::Connection::open(server);
        if (admin.exec("select 1 from pg_database where datname = $1", {name}).rows() == 0)
            admin.exec("create database " + name + " template template0");
    }
    db::Connection conn = db::Connection::open(suite.url);
    suite::Migrator(conn).migrate();
    if (conn.exec("select 1 from norva_fis.empresa limit 1").rows() == 0) {
        demo::DemoOptions probe;
        demo::DemoCounts perScale;
        {
            // The items one unit of scale gives, measured on a throwaway database.
            const std::string probeName = name + "_probe";
            db::Connection admin = db::Connection::open(server);
            admin.exec("drop database if exists " + probeName + " with (force)");
            admin.exec("create database " + probeName + " template template0");
            db::Connection p = db::Connection::open(db::withDatabase(server, probeName));
            suite::Migrator(p).migrate();
            demo::DemoGenerator g(p, probe);
            g.generate();
            perScale = g.counts();
            p = db::Connection::detached();
            admin.exec("drop database " + probeName + " with (force)");
        }
        demo::DemoOptions options;
        options.scale = std::max<long long>(
            1, static_cast<long long>(std::llround(static_cast<double>(targetItems) /
                                                   static_cast<double>(perScale.items))));
        demo::DemoGenerator(conn, options).generate();
        conn.exec("vacuum analyze");
    }
    suite.items =
        conn.exec("select count(*) from norva_fis.item_lancamento_contabil").integer(0, 0);
    // The company whose own book is the general journal; a run stopped halfway may have left
    // it in the ledger's form, which the demo never gives, and it is put back to G at the end.
    const auto closing = conn.exec(
        "select a.id_apuracao_contabil, a.codigo_empresa, to_char(a.data_inicial, 'YYYY-MM-DD'),"
        "       to_char(a.data_final, 'YYYY-MM-DD')"
        "  from norva_fis.apuracao_contabil a"
        "  join norva_fis.empresa e on e.codigo_empresa = a.codigo_empresa"
        " where a.data_inicial = date '2022-01-01' and e.forma_escrituracao_sped in ('G', 'Z')"
        " order by a.codigo_empresa limit 1");
    if (closing.rows() == 0)
        throw std::runtime_error("the suite " + name + " has no 2022 closing of a general journal");
    suite.closing = closing.integer(0, 0);
    suite.company = static_cast<int>(closing.integer(0, 1));
    suite.initial = closing.text(0, 2);
    suite.final = closing.text(0, 3);
    const auto book = conn.exec("select count(distinct l.id_lancamento_contabil), count(*)"
                                "  from norva_fis.lancamento_contabil l"
                                "  join norva_fis.item_lancamento_contabil i"
                                "    on i.id_lancamento_contabil = l.id_lancamento_contabil"
                                " where l.codigo_empresa = $1::int"
                                "   and l.data between $2::date and $3::date",
                                {std::to_string(suite.company), suite.initial, suite.final});
    suite.bookEntries = book.integer(0, 0);
    suite.bookItems = book.integer(0, 1);
    return suite;
}

void setBookForm(const Suite& suite, const std::string& form)
{
    db::Connection::open(suite.url).exec("update norva_fis.empresa set forma_escrituracao_sped = $1"
                                         " where codigo_empresa = $2::int",
                                         {form, std::to_string(suite.company)});
}

// COPY (query) TO STDOUT into a file.
long long copyToFile(db::Connection& conn, const std::string& query, const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot write " + path);
    PGresult* started = PQexec(conn.handle(), ("copy (" + query + ") to stdout").c_str());
    const bool copying = PQresultStatus(started) == PGRES_COPY_OUT;
    PQclear(started);
    if (!copying) {
        std::fclose(file);
        throw std::runtime_error("copy failed: " + std::string(PQerrorMessage(conn.handle())));
    }
    long long bytes = 0;
    char* buffer = nullptr;
    int length = 0;
    while ((length = PQgetCopyData(conn.handle(), &buffer, 0)) > 0) {
        bytes +=
            static_cast<long long>(std::fwrite(buffer, 1, static_cast<std::size_t>(length), file));
        PQfreemem(buffer);
    }
    std::fclose(file);
    PGresult* end = PQgetResult(conn.handle());
    const bool ok = PQresultStatus(end) == PGRES_COMMAND_OK;
    PQclear(end);
    while ((end = PQgetResult(conn.handle())))
        PQclear(end);
    if (length == -2 || !ok)
        throw std::runtime_error("copy failed: " + std::string(PQerrorMessage(conn.handle())));
    return bytes;
}

// The least the file costs: every item of the period with what the books print of its entry,
// account and history, in the journal's order, and every daily balance the balances are summed
// from, read once from the server and written to files.
double bareExport(const Suite& suite, const std::string& folder)
{
    db::Connection conn = db::Connection::open(suite.url);
    const std::string company = std::to_string(suite.company);
    const std::string from = "date '" + suite.initial + "'";
    const std::string to = "date '" + suite.final + "'";
    const auto start = Clock::now();
    copyToFile(conn,
               "select l.id_lancamento_contabil, l.data, l.sequencial_dia, l.documento, l.origem,"
               "       l.complemento, i.id_item_lancamento, i.id_filial, i.tipo, i.valor,"
               "       i.codigo_objeto_custo, i.complemento, c.classificacao, c.descricao,"
               "       c.ativa, c.sequencial_pai, h.codigo_historico, h.descricao"
               "  from norva_fis.lancamento_contabil l"
               "  join norva_fis.item_lancamento_contabil i"
               "    on i.id_lancamento_contabil = l.id_lancamento_contabil"
               "  join norva_fis.conta_contabil c"
               "    on c.codigo_conta_contabil = i.codigo_conta_contabil"
               "  left join norva_fis.historico h on h.id_historico = l.id_historico"
               " where l.codigo_empresa = " +
                   company + " and l.data between " + from + " and " + to +
                   " order by l.data, l.documento, l.id_lancamento_contabil",
               folder + "/items.copy");
    copyToFile(conn,
               "select s.* from norva_fis.saldo_conta s"
               "  join norva_fis.conta_contabil c"
               "    on c.codigo_conta_contabil = s.codigo_conta_contabil"
               " where c.codigo_empresa = " +
                   company + " and s.data <= " + to,
               folder + "/balances.copy");
    return seconds(start);
}

struct Run
{
    double seconds = 0;
    long peakKiB = 0;
};

// Started as `bench_ecd --run-alone PROGRAM ARGS...`: runs the program and prints its time and
// peak memory. A child inherits the peak of the process it was forked from, even across exec
// and with vfork, so the generation is forked from this small process instead of from the
// benchmark, whose peak includes the seeding.
int runAlone(char** command)
{
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child < 0)
        return 2;
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execv(command[0], command);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return 2;
    std::printf("%.6f %ld %d\n", seconds(start), usage.ru_maxrss,
                WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    return 0;
}

// The generation as the command line runs it, through a small process of its own (runAlone).
Run generate(const std::string& program, const Suite& suite, char form, const std::string& target,
             bool store = false)
{
    std::vector<std::string> words = {
        "/proc/self/exe", kAloneFlag, program,     "--database",
        suite.url,        "ecd",      "--closing", std::to_string(suite.closing),
        "--output",       target};
    if (form == 'Z') {
        words.push_back("--natures");
        words.push_back("11"); // the ledger declares the auxiliary ledger's nature
    }
    if (store)
        words.push_back("--store");
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    int channel[2];
    if (pipe(channel) != 0)
        throw std::runtime_error("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, channel[0]);
    posix_spawn_file_actions_addclose(&actions, channel[1]);
    pid_t helper = 0;
    const int spawned = posix_spawn(&helper, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(channel[1]);
    std::string answer;
    char buffer[256];
    for (ssize_t n; spawned == 0 && (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(n));
    close(channel[0]);
    if (spawned != 0)
        throw std::runtime_error(std::string("cannot start the generation: ") +
                                 std::strerror(spawned));
    int status = 0;
    waitpid(helper, &status, 0);

    Run run;
    int exitCode = -1;
    if (std::sscanf(answer.c_str(), "%lf %ld %d", &run.seconds, &run.peakKiB, &exitCode) != 3)
        throw std::runtime_error("the generation could not be measured");
    if (exitCode != 0)
        throw std::runtime_error("the generation of book form " + std::string(1, form) +
                                 " failed (exit " + std::to_string(exitCode) + ")");
    return run;
}

// Best time and highest peak of the rounds.
struct Measured
{
    double seconds = 1e300;
    long peakKiB = 0;
    void add(const Run& run)
    {
        seconds = std::min(seconds, run.seconds);
        peakKiB = std::max(peakKiB, run.peakKiB);
    }
};

double percentAbove(long value, long reference)
{
    return 100.0 * (static_cast<double>(value) / static_cast<double>(reference) - 1.0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && std::strcmp(argv[1], kAloneFlag) == 0)
        return runAlone(argv + 2);
    try {
        const char* url = std::getenv("NORVA_DATABASE_URL");
        if (!url || !*url || argc < 2) {
            std::cerr << "ECD benchmark: set NORVA_DATABASE_URL and give the apuracao program "
                         "(bench/run-ecd-benchmark does both)\n";
            return 2;
        }
        const std::string program = std::filesystem::absolute(argv[1]).string();
        const long long target = argc > 2 ? std::atoll(argv[2]) : 1000000;
        if (target < 10) {
            std::cerr << "ECD benchmark: the number of items must be 10 or more\n";
            return 2;
        }
        const std::string folder =
            (std::filesystem::temp_directory_path() / "norva-ecd-bench").string();
        std::filesystem::create_directories(folder);
        const auto started = Clock::now();

        const Suite small = seededSuite(url, target / 10);
        const Suite large = seededSuite(url, target);
        const double seeding = seconds(started);
        const std::string fileG = folder + "/ECD-G.txt", fileZ = folder + "/ECD-Z.txt";

        Measured bare, bookG, bookZ, smallG, smallZ, stored;
        try {
            // The first generation of each form warms the server's caches.
            setBookForm(large, "G");
            generate(program, large, 'G', fileG);
            setBookForm(large, "Z");
            generate(program, large, 'Z', fileZ);
            for (int round = 0; round < kRounds; ++round) {
                bare.add({bareExport(large, folder), 0});
                setBookForm(large, "G");
                bookG.add(generate(program, large, 'G', fileG));
                setBookForm(large, "Z");
                bookZ.add(generate(program, large, 'Z', fileZ));
                setBookForm(small, "G");
                smallG.add(generate(program, small, 'G', folder + "/ECD-G-small.txt"));
                setBookForm(small, "Z");
                smallZ.add(generate(program, small, 'Z', folder + "/ECD-Z-small.txt"));
            }
            setBookForm(large, "G");
            stored.add(generate(program, large, 'G', fileG, true));
        } catch (...) {
            setBookForm(large, "G");
            setBookForm(small, "G");
            throw;
        }
        setBookForm(large, "G");
        setBookForm(small, "G");

        std::printf("suite of %lld journal items; closing %lld of company %d, %s to %s: %lld items "
                    "of %lld entries (best time and highest peak of %d rounds; suites ready in "
                    "%.0f s)\n",
                    large.items, large.closing, large.company, large.initial.c_str(),
                    large.final.c_str(), large.bookItems, large.bookEntries, kRounds, seeding);
        std::printf("bare export of the period's items in journal order and the daily balances up "
                    "to its end: %.2f s\n",
                    bare.seconds);
        const auto report = [&](const char* what, const Measured& book, const std::string& file) {
            std::printf("%s: %.2f s, %ju bytes -> ECD / bare export = %.2f (target <= 2)\n", what,
                        book.seconds, static_cast<std::uintmax_t>(std::filesystem::file_size(file)),
                        book.seconds / bare.seconds);
        };
        report("book form G (general journal)", bookG, fileG);
        report("book form Z (auxiliary ledger)", bookZ, fileZ);
        std::printf("book form G also kept in the closing (--store): %.2f s -> %.2f times the bare "
                    "export\n",
                    stored.seconds, stored.seconds / bare.seconds);
        const auto memory = [&](const char* form, const Measured& big, const Measured& tenth) {
            std::printf("peak memory of the generation alone, book form %s: %ld KiB at %lld items, "
                        "%ld KiB at %lld items -> %+.1f %% (target <= +20 %%)\n",
                        form, big.peakKiB, large.items, tenth.peakKiB, small.items,
                        percentAbove(big.peakKiB, tenth.peakKiB));
        };
        memory("G", bookG, smallG);
        memory("Z", bookZ, smallZ);
        std::printf("whole run: %.0f s\n", seconds(started));
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "ECD benchmark: " << e.what() << "\n";
        return 1;
    }
}
