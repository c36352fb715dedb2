#include "EcdRun.h"

namespace norva::ecd {

std::string sqlArray(const std::vector<std::string>& items)
{
    std::string text = "{";
    for (const auto& item : items)
        text += (text.size() > 1 ? "," : "") + item;
    return text + "}";
}

EcdRun::FiscalYears EcdRun::fiscalYears() const
{
    std::vector<std::string> positions, starts, daysAfter;
    for (std::size_t i = 0; i < statementClosings.size(); ++i) {
        const auto& closing = statementClosings[i];
        if (closing.previousYear)
            continue;
        positions.push_back(std::to_string(i + 1));
        starts.push_back(closing.fiscalYearStart);
        daysAfter.push_back(db::Date::parse(closing.fiscalYearEnd).addDays(1).toIso());
    }
    return {sqlArray(positions), sqlArray(starts), sqlArray(daysAfter)};
}

void EcdRun::beginTransaction()
{
    transaction.emplace(conn);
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
