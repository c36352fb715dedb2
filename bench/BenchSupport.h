// What the file benchmarks share: the seeded suites, the bare export of rows to files, and the
// time and peak memory of one run of the command line in a process of its own.
#pragma once

#include "platform/db/Connection.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace norva::bench {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since);

// The demo suite seeded with about `items` journal items in a database of its own on the
// server, kept between runs (and between the benchmarks) since seeding is measured elsewhere.
struct SeededSuite
{
    std::string url;
    long long items = 0; // the whole journal
};

SeededSuite seededSuite(const std::string& server, long long items);

// A closing found in a seeded suite.
struct Closing
{
    long long id = 0;
    int company = 0;
    std::string initial, final; // ISO dates
};

// The first row of a query giving a closing's id, company, first and last day (as ISO dates);
// `missing` is the error when it gives none.
Closing findClosing(db::Connection& conn, const std::string& query,
                    const std::vector<db::Param>& params, const std::string& missing);

// COPY (query) TO STDOUT into a file; the bytes written.
long long copyToFile(db::Connection& conn, const std::string& query, const std::string& path);

// A scratch folder under the system's temporary one.
std::string scratchFolder(const std::string& name);

struct Run
{
    double seconds = 0;
    long peakKiB = 0;
};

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

double percentAbove(long value, long reference);

// A benchmark's main hands its arguments here first: when it was started as its own measuring
// helper (by `measure`), this runs the command and gives the exit code to return; otherwise -1.
int runAloneIfAsked(int argc, char** argv);

// Runs `command` (program and arguments, output discarded) through a small helper process of
// this program, so that the peak memory is the command's own; throws with `what` when it
// fails.
Run measure(const std::vector<std::string>& command, const std::string& what);

// The arguments every file benchmark takes: the server from NORVA_DATABASE_URL, the apuracao
// program and the optional number of items. False, with the message printed, when they are
// not usable.
struct Arguments
{
    std::string server;
    std::string program;
    long long items = 1000000;
};

bool readArguments(int argc, char** argv, const std::string& name, const std::string& script,
                   Arguments& arguments);

} // namespace norva::bench
