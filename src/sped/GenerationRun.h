#pragma once

#include "platform/db/Connection.h"
#include "sped/Progress.h"
#include "sped/RecordWriter.h"

#include <optional>
#include <string_view>

namespace norva::sped {

// What every SPED generation in progress holds whatever its file: the session its queries run
// in, the writer, where progress goes, and the transaction the queries share.
class GenerationRun
{
public:
    GenerationRun(db::Connection& connection, RecordWriter& writer, Progress& sink)
        : conn(connection), out(writer), progress(sink)
    {
    }
    GenerationRun(const GenerationRun&) = delete;
    GenerationRun& operator=(const GenerationRun&) = delete;

    db::Connection& conn;
    RecordWriter& out;
    Progress& progress;

    // Opens the transaction the queries run in, with the server settings they are tuned for.
    // It rolls back when the run ends without commit().
    void beginTransaction();
    // Keeps the work so far for good; no transaction is open afterwards.
    void commit();

    // Reports progress every few hundred records, and always when `force`.
    void tick(std::string_view block, bool force = false);

private:
    std::optional<db::Transaction> m_transaction;
    long long m_lastReported = -1;
};

} // namespace norva::sped
