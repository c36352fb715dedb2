#include "GenerationRun.h"

#include <stdexcept>

namespace norva::sped {

void GenerationRun::beginTransaction()
{
    if (m_transaction)
        throw std::logic_error("a generation runs one transaction at a time");
    m_transaction.emplace(conn);
    // Sorting the journal in memory on the server keeps large books fast; compiling the
    // queries costs more than it saves on their few passes; every cursor is read to its end,
    // so its plan is chosen for the whole result rather than for its first rows.
    conn.exec("set local work_mem = '256MB'");
    conn.exec("set local jit = off");
    conn.exec("set local cursor_tuple_fraction = 1");
}

void GenerationRun::commit()
{
    if (!m_transaction)
        throw std::logic_error("no transaction of the generation is open");
    m_transaction->commit();
    m_transaction.reset();
}

void GenerationRun::tick(std::string_view block, bool force)
{
    const long long lines = out.totalLines();
    if (force || lines - m_lastReported >= 500) {
        m_lastReported = lines;
        progress.advanced(block, lines);
    }
}

} // namespace norva::sped
