// Time and memory of writing the ECD of a 2022 closing on the demo suite seeded with about a
// million journal items, against the bare export of the rows the file is made of (the period's
// items joined to their entries, accounts and histories, and the period's daily balances, each
// copied from the server to a file), both in this run on this server. Peak memory of the
// generation is compared with its peak on a tenth of the journal.
#include "Migrator.h"
#include "demo/DemoGenerator.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace norva;
using Clock = std::chrono::steady_clock;

namespace {

double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

struct Suite
{
    std::string url;
    long long items = 0;
    long long closing = 0;
    int company = 0;
};

// A seeded suite per journal size, kept between runs since seeding is measured elsewhere.
Suite seededSuite(const std::string& server, long long targetItems)
{
    const std::string name = "norva_bench_ecd_" + std::to_string(targetItems);
    Suite suite{db::withDatabase(server, name)};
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
    const auto closing = conn.exec(
        "select a.id_apuracao_contabil, a.codigo_empresa from norva_fis.apuracao_contabil a"
        "  join norva_fis.empresa e on e.codigo_empresa = a.codigo_empresa"
        " where a.data_inicial = date '2022-01-01' and e.forma_escrituracao_sped = 'G'"
        " order by a.codigo_empresa limit 1");
    suite.closing = closing.integer(0, 0);
    suite.company = static_cast<int>(closing.integer(0, 1));
    return suite;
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
    if (!copying)
        throw std::runtime_error("copy failed: " + std::string(PQerrorMessage(conn.handle())));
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

double bareExport(const Suite& suite, const std::string& folder)
{
    db::Connection conn = db::Connection::open(suite.url);
    const std::string company = std::to_string(suite.company);
    const auto start = Clock::now();
    copyToFile(conn,
               "select l.id_lancamento_contabil, l.data, l.documento, l.origem,"
               "       i.id_item_lancamento, i.id_filial, i.tipo, i.valor,"
               "       i.codigo_objeto_custo, c.classificacao, c.ativa, c.sequencial_pai,"
               "       h.codigo_historico"
               "  from norva_fis.lancamento_contabil l"
               "  join norva_fis.item_lancamento_contabil i"
               "    on i.id_lancamento_contabil = l.id_lancamento_contabil"
               "  join norva_fis.conta_contabil c"
               "    on c.codigo_conta_contabil = i.codigo_conta_contabil"
               "  left join norva_fis.historico h on h.id_historico = l.id_historico"
               " where l.codigo_empresa = " +
                   company + " and l.data between date '2022-01-01' and date '2022-12-31'",
               folder + "/items.copy");
    copyToFile(conn,
               "select s.* from norva_fis.saldo_conta s"
               "  join norva_fis.conta_contabil c"
               "    on c.codigo_conta_contabil = s.codigo_conta_contabil"
               " where c.codigo_empresa = " +
                   company + " and s.data between date '2022-01-01' and date '2022-12-31'",
               folder + "/balances.copy");
    return seconds(start);
}

struct Run
{
    double seconds = 0;
    long peakKiB = 0;
};

// The generation as the command line runs it, in a process of its own so its peak memory is
// its own.
Run generate(const std::string& program, const Suite& suite, const std::string& target,
             bool store = false)
{
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const std::string closing = std::to_string(suite.closing);
        std::freopen("/dev/null", "w", stderr);
        std::freopen("/dev/null", "w", stdout);
        execl(program.c_str(), program.c_str(), "--database", suite.url.c_str(), "ecd", "--closing",
              closing.c_str(), "--output", target.c_str(),
              store ? "--store" : static_cast<char*>(nullptr), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    Run run{seconds(start), usage.ru_maxrss};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the generation failed (exit " +
                                 std::to_string(WEXITSTATUS(status)) + ")");
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const char* url = std::getenv("NORVA_DATABASE_URL");
        if (!url || !*url || argc < 2) {
            std::cerr << "ECD benchmark: set NORVA_DATABASE_URL and give the apuracao program "
                         "(bench/run-ecd-benchmark does both)\n";
            return 2;
        }
        const std::string program = argv[1];
        const long long target = argc > 2 ? std::atoll(argv[2]) : 1000000;
        const std::string folder =
            (std::filesystem::temp_directory_path() / "norva-ecd-bench").string();
        std::filesystem::create_directories(folder);

        const Suite small = seededSuite(url, target / 10);
        const Suite large = seededSuite(url, target);

        generate(program, large, folder + "/ECD.txt"); // warms the server's caches
        const double bare = bareExport(large, folder);
        const Run big = generate(program, large, folder + "/ECD.txt");
        const Run tenth = generate(program, small, folder + "/ECD-small.txt");
        const Run stored = generate(program, large, folder + "/ECD.txt", true);
        const auto lines = std::filesystem::file_size(folder + "/ECD.txt");

        std::printf("ECD of closing %lld (company %d, 2022, book form G, all branches) on %lld "
                    "journal items: %.2f s, %ju bytes\n",
                    large.closing, large.company, large.items, big.seconds,
                    static_cast<std::uintmax_t>(lines));
        std::printf("bare export of the period's items and daily balances: %.2f s -> ECD / bare "
                    "export = %.2f (target <= 3)\n",
                    bare, big.seconds / bare);
        std::printf("the same, also keeping the file in the closing (--store): %.2f s -> %.2f "
                    "times the bare export; peak memory %ld KiB\n",
                    stored.seconds, stored.seconds / bare, stored.peakKiB);
        std::printf(
            "peak memory: %ld KiB at %lld items, %ld KiB at %lld items -> %+.1f %% "
            "(target <= +20 %%)\n",
            big.peakKiB, large.items, tenth.peakKiB, small.items,
            100.0 * (static_cast<double>(big.peakKiB) / static_cast<double>(tenth.peakKiB) - 1.0));
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "ECD benchmark: " << e.what() << "\n";
        return 1;
    }
}
