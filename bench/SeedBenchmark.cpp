// Time to seed the demo journal at about a million items, against a bare COPY of the same
// number of rows into a table without keys or indexes, both in this run on this server.
#include "Migrator.h"
#include "demo/DemoGenerator.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/CopyWriter.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

using namespace norva;
using Clock = std::chrono::steady_clock;

namespace {

double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Gives an empty database even when an earlier run left one of that name: the forced drop ends
// sessions still connected to it. The server URL must lead to another database, since PostgreSQL
// cannot drop the one a session is in.
db::Connection freshDatabase(const std::string& server, const std::string& name)
{
    db::Connection admin = db::Connection::open(server);
    admin.exec("drop database if exists " + name + " with (force)");
    admin.exec("create database " + name + " template template0");
    return db::Connection::open(db::withDatabase(server, name));
}

void dropDatabase(const std::string& server, const std::string& name)
{
    db::Connection::open(server).exec("drop database if exists " + name + " with (force)");
}

// Only generate() is timed; creating and migrating the database come before the clock starts. A
// null `elapsed` means the caller wants just the counts. The database stays behind for the caller
// to drop or for the next call to replace.
demo::DemoCounts seed(const std::string& server, const std::string& name, long long scale,
                      double* elapsed)
{
    db::Connection conn = freshDatabase(server, name);
    suite::Migrator(conn).migrate();
    demo::DemoOptions options;
    options.scale = scale;
    demo::DemoGenerator generator(conn, options);
    const auto start = Clock::now();
    generator.generate();
    if (elapsed)
        *elapsed = seconds(start);
    return generator.counts();
}

// Rows shaped like journal items, sent with one COPY into a bare table.
double bareCopy(const std::string& server, long long rows)
{
    db::Connection conn = freshDatabase(server, "norva_bench_copy");
    conn.exec("create table item (id bigint, lancamento bigint, conta integer, filial integer, "
              "tipo char(1), valor numeric(18,2), objeto_custo integer, origem char(1))");
    // The time runs from before the COPY is opened until finish() returns, leaving out the
    // creation of the database and table.
    const auto start = Clock::now();
    db::CopyWriter copy(conn, "item",
                        "id, lancamento, conta, filial, tipo, valor, objeto_custo, "
                        "origem");
    for (long long i = 1; i <= rows; ++i) {
        // Neighbouring rows share an entry, as rows 2 and 3 both get 2, and accounts cycle through
        // 1001 to 1280.
        copy.number(i).number(i / 2 + 1).number(1001 + i % 280);
        // Every third row has a null branch; the others alternate between 1 and 2.
        if (i % 3)
            copy.number(i % 3);
        else
            copy.null();
        copy.text(i % 2 ? "D" : "C").cents(10000 + i % 5000000).null().null();
        copy.endRow();
    }
    copy.finish();
    const double elapsed = seconds(start);
    // `conn` is still open here, so this drop relies on being forced.
    dropDatabase(server, "norva_bench_copy");
    return elapsed;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const char* url = std::getenv("NORVA_DATABASE_URL");
        if (!url || !*url) {
            std::cerr << "seed benchmark: set NORVA_DATABASE_URL (bench/run-seed-benchmark does)\n";
            return 2;
        }
        const std::string server = url;
        const long long target = argc > 1 ? std::atoll(argv[1]) : 1000000;

        // A run at scale 1 shows how many items one unit of scale yields. If it gave 5000, a
        // target of 1000000 would need ceil(1.05 * 200) = 210.
        const demo::DemoCounts probe = seed(server, "norva_bench_seed", 1, nullptr);
        // Opening and closing entries do not grow with the scale: aim a little above.
        const long long scale = static_cast<long long>(
            std::ceil(1.05 * static_cast<double>(target) / static_cast<double>(probe.items)));

        double seedSeconds = 0;
        // Reusing the name makes freshDatabase() drop the probe's rows first, so the timed seed
        // starts from nothing.
        const demo::DemoCounts counts = seed(server, "norva_bench_seed", scale, &seedSeconds);
        dropDatabase(server, "norva_bench_seed");
        // Seeding writes entries and balances besides items, so the ratio held to the target uses
        // a copy of all these rows; the items alone give a second, stricter ratio.
        const long long allRows = counts.entries + counts.items + counts.balances;
        const double copyItems = bareCopy(server, counts.items);
        const double copyAll = bareCopy(server, allRows);

        std::printf("seed --scale %lld: %lld entries, %lld items, %lld daily balances "
                    "(%lld rows) in %.2f s\n",
                    scale, counts.entries, counts.items, counts.balances, allRows, seedSeconds);
        std::printf("bare COPY of %lld rows: %.2f s -> seed / bare COPY = %.2f (target <= 3)\n",
                    allRows, copyAll, seedSeconds / copyAll);
        std::printf("bare COPY of %lld item rows: %.2f s -> seed / bare COPY = %.2f\n",
                    counts.items, copyItems, seedSeconds / copyItems);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "seed benchmark: " << e.what() << "\n";
        return 1;
    }
}
