#include "EcdRun.h"

namespace norva::ecd {

void EcdRun::beginTransaction()
{
    conn.startTransaction();
    // Sorting the journal in memory on the server keeps large books fast; compiling the
    // queries costs more than it saves on their few passes; every cursor is read to its end,
    // so its plan is chosen for the whole result rather than for its first rows.
    conn.exec("set local work_mem = '256MB'");
    conn.exec("set local jit = off");
    conn.exec("set local cursor_tuple_fraction = 1");
}

void EcdRun::tick(std::string_view block, bool force)
{
    const long long lines = out.totalLines();
    if (force || lines - m_lastReported >= 500) {
        m_lastReported = lines;
        progress.advanced(block, lines);
    }
}

std::vector<db::Param> EcdRun::commonParams() const
{
    return {std::to_string(company), initialIso, finalIso, branches, std::to_string(closingId)};
}

} // namespace norva::ecd
