/*
 * Prepares the databases the benchmarks read and measures the commands they run. A benchmark first
 * offers its arguments to runAloneIfAsked, then reads them, gets a seeded database and times
 * commands with measure. For each command, measure starts this same executable again with a
 * private flag; that helper forks the command, waits for it and prints one line, which measure
 * reads back through a pipe. Nothing is shared in memory between calls: what lasts is the seeded
 * databases on the server and the files in the scratch folder.
 */
#include "BenchSupport.h"

#include "Migrator.h"
#include "demo/DemoGenerator.h"
#include "platform/db/ConnectionString.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <spawn.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace norva::bench {

namespace {

const char* const kAloneFlag = "--run-alone";

// Started as `PROGRAM --run-alone COMMAND ARGS...`: runs the command and prints its time and
// peak memory. A child inherits the peak of the process it was forked from, even across exec
// and with vfork, so the command is forked from this small process instead of from the
// benchmark, whose peak includes the seeding.
int runAlone(char** command)
{
    // Taken before the fork, so the time covers starting the command as well as running it.
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child < 0)
        return 2;
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execv(command[0], command);
        // Reached only when execv fails. _exit skips the exit handlers and buffered output copied
        // from the parent, and 127 reaches measure as the exit code.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return 2;
    // measure parses this line, so the two formats must change together. A command killed by
    // signal 9 is reported as 137, that is 128 + 9.
    std::printf("%.6f %ld %d\n", seconds(start), usage.ru_maxrss,
                WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    return 0;
}

} // namespace

double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

SeededSuite seededSuite(const std::string& server, long long targetItems)
{
    const std::string name = "norva_bench_" + std::to_string(targetItems);
    SeededSuite suite;
    suite.url = db::withDatabase(server, name);
    {
        db::Connection admin = db::Connection::open(server);
        // A database name cannot be a query parameter, so it is pasted in; fixed text and a
        // number, as in norva_bench_1000000, need no quoting.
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
            // Removes a probe database left by an interrupted run, which would make the create
            // fail.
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
        // With 30000 items per unit, a target of 1000000 gives 33.3, rounded to 33; a target of
        // 10000 rounds to 0 and is raised to 1. The suite therefore only approximates the target,
        // and its items are counted below.
        options.scale = std::max<long long>(
            1, static_cast<long long>(std::llround(static_cast<double>(targetItems) /
                                                   static_cast<double>(perScale.items))));
        demo::DemoGenerator(conn, options).generate();
        conn.exec("vacuum analyze");
    }
    suite.items =
        conn.exec("select count(*) from norva_fis.item_lancamento_contabil").integer(0, 0);
    return suite;
}

Closing findClosing(db::Connection& conn, const std::string& query,
                    const std::vector<db::Param>& params, const std::string& missing)
{
    const auto found = conn.exec(query, params);
    if (found.rows() == 0)
        throw std::runtime_error(missing);
    Closing closing;
    closing.id = found.integer(0, 0);
    closing.company = static_cast<int>(found.integer(0, 1));
    closing.initial = found.text(0, 2);
    closing.final = found.text(0, 3);
    return closing;
}

// The query is pasted into the COPY command, which takes no parameters, so its values must already
// be written as literals.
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
    // PQgetCopyData gives a row's length, then -1 at the end or -2 on an error. Each buffer is
    // allocated by libpq and must be freed with PQfreemem.
    while ((length = PQgetCopyData(conn.handle(), &buffer, 0)) > 0) {
        bytes +=
            static_cast<long long>(std::fwrite(buffer, 1, static_cast<std::size_t>(length), file));
        PQfreemem(buffer);
    }
    std::fclose(file);
    PGresult* end = PQgetResult(conn.handle());
    const bool ok = PQresultStatus(end) == PGRES_COMMAND_OK;
    PQclear(end);
    // The connection accepts another command only after PQgetResult has returned null.
    while ((end = PQgetResult(conn.handle())))
        PQclear(end);
    if (length == -2 || !ok)
        throw std::runtime_error("copy failed: " + std::string(PQerrorMessage(conn.handle())));
    return bytes;
}

std::string scratchFolder(const std::string& name)
{
    const auto folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(folder);
    return folder.string();
}

double percentAbove(long value, long reference)
{
    return 100.0 * (static_cast<double>(value) / static_cast<double>(reference) - 1.0);
}

int runAloneIfAsked(int argc, char** argv)
{
    // argv + 2 still ends with the null pointer that execv requires, as argv itself does.
    if (argc > 2 && std::strcmp(argv[1], kAloneFlag) == 0)
        return runAlone(argv + 2);
    return -1;
}

Run measure(const std::vector<std::string>& command, const std::string& what)
{
    std::vector<std::string> words = {"/proc/self/exe", kAloneFlag};
    words.insert(words.end(), command.begin(), command.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of words, which must not change until the helper has
    // been spawned.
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
    // Without this close the parent would hold a write end itself, and the read loop would never
    // see the end of the pipe.
    close(channel[1]);
    std::string answer;
    char buffer[256];
    for (ssize_t n; spawned == 0 && (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(n));
    close(channel[0]);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + what + ": " + std::strerror(spawned));
    int status = 0;
    // Reaps the helper. Its status is not examined: a helper that failed leaves no complete line,
    // which the sscanf check catches.
    waitpid(helper, &status, 0);

    Run run;
    int exitCode = -1;
    if (std::sscanf(answer.c_str(), "%lf %ld %d", &run.seconds, &run.peakKiB, &exitCode) != 3)
        throw std::runtime_error(what + " could not be measured");
    if (exitCode != 0)
        throw std::runtime_error(what + " failed (exit " + std::to_string(exitCode) + ")");
    return run;
}

bool readArguments(int argc, char** argv, const std::string& name, const std::string& script,
                   Arguments& arguments)
{
    const char* url = std::getenv("NORVA_DATABASE_URL");
    if (!url || !*url || argc < 2) {
        std::cerr << name << ": set NORVA_DATABASE_URL and give the apuracao program (" << script
                  << " does both)\n";
        return false;
    }
    arguments.server = url;
    arguments.program = std::filesystem::absolute(argv[1]).string();
    // Text that is not a number becomes 0 and is refused by the check below; with no argument the
    // default of 1000000 stands.
    if (argc > 2)
        arguments.items = std::atoll(argv[2]);
    if (arguments.items < 10) {
        std::cerr << name << ": the number of items must be 10 or more\n";
        return false;
    }
    return true;
}

} // namespace norva::bench
