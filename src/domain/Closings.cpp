/*
 * Reads rows of the closing table and answers questions about their order in time. The lookups
 * that return closings share one select list, add their own condition and pass the result through
 * closingsOf; the single-closing ones then keep the first row. The two guards, openBefore and
 * closedAfter, build no Closing and only ask the database whether a matching row exists. Nothing
 * is cached, so every lookup runs a statement on the shared connection.
 */
#include "Closings.h"

#include "platform/db/Connection.h"

#include <string>

namespace norva::domain {

namespace {

// closingsOf reads these columns by position, 0 to 5, so a change in their order must be made
// there too. The coalesce makes a null consolidation flag read as not consolidated.
constexpr const char* kColumns =
    "select a.id_apuracao_contabil, a.codigo_empresa, to_char(a.data_inicial, 'YYYY-MM-DD'),"
    "       to_char(a.data_final, 'YYYY-MM-DD'), coalesce(a.escrituracao_consolidada, 0) = 1,"
    "       a.usuario_fechamento is not null and a.data_fechamento is not null"
    "  from norva_fis.apuracao_contabil a ";

std::vector<Closing> closingsOf(const db::Result& rows)
{
    std::vector<Closing> closings;
    closings.reserve(static_cast<std::size_t>(rows.rows()));
    for (int r = 0; r < rows.rows(); ++r) {
        Closing closing;
        closing.id = rows.integer(r, 0);
        closing.company = static_cast<int>(rows.integer(r, 1));
        // A null date leaves the optional empty instead of being parsed.
        if (!rows.isNull(r, 2))
            closing.start = db::Date::parse(rows.text(r, 2));
        if (!rows.isNull(r, 3))
            closing.end = db::Date::parse(rows.text(r, 3));
        // PostgreSQL writes a true boolean as the text "t".
        closing.consolidated = rows.text(r, 4) == "t";
        closing.closed = rows.text(r, 5) == "t";
        closings.push_back(closing);
    }
    return closings;
}

std::optional<Closing> first(std::vector<Closing> closings)
{
    if (closings.empty())
        return std::nullopt;
    return closings.front();
}

// A closing without a start has no place in time: a null start matches no neighbour.
db::Param startParam(const Closing& closing)
{
    return closing.start ? db::Param(closing.start->toIso()) : std::nullopt;
}

} // namespace

Closings::Closings(db::Connection& connection) : m_connection(connection) {}

std::optional<Closing> Closings::byId(long long id) const
{
    return first(closingsOf(
        m_connection.exec(std::string(kColumns) + "where a.id_apuracao_contabil = $1::bigint",
                          {std::to_string(id)})));
}

std::vector<Closing> Closings::ofPeriod(int company, const db::Date& start,
                                        const db::Date& end) const
{
    return closingsOf(m_connection.exec(std::string(kColumns) + "where a.codigo_empresa = $1::int"
                                                                "  and a.data_inicial = $2::date"
                                                                "  and a.data_final = $3::date"
                                                                " order by a.id_apuracao_contabil",
                                        {std::to_string(company), start.toIso(), end.toIso()}));
}

bool Closings::isClosed(long long id) const
{
    const auto closing = byId(id);
    return closing && closing->closed;
}

std::optional<Closing> Closings::previous(const Closing& closing) const
{
    return neighbour(closing, "<", "desc");
}

std::optional<Closing> Closings::next(const Closing& closing) const
{
    return neighbour(closing, ">", "asc");
}

bool Closings::openBefore(int company, long long id, const db::Date& start) const
{
    // The comparison is strict: for a start of 2025-01-01, a period ended 2024-12-31 counts and
    // one ending on 2025-01-01 does not. A null end date makes it null, so that row does not
    // count.
    return otherExists(company, id, "a.data_final < $3::date and a.data_fechamento is null", start);
}

bool Closings::closedAfter(int company, long long id, const db::Date& end) const
{
    return otherExists(company, id, "a.data_inicial > $3::date and a.data_fechamento is not null",
                       end);
}

bool Closings::otherExists(int company, long long id, const char* condition,
                           const db::Date& date) const
{
    // The condition is joined into the statement text, while the values travel as parameters. A
    // select exists gives exactly one row, so row 0 is read without a check.
    return m_connection
               .exec(std::string("select exists (select 1 from norva_fis.apuracao_contabil a"
                                 "                where a.codigo_empresa = $1::int"
                                 "                  and a.id_apuracao_contabil <> $2::bigint"
                                 "                  and ") +
                         condition + ")",
                     {std::to_string(company), std::to_string(id), date.toIso()})
               .text(0, 0) == "t";
}

std::optional<Closing> Closings::neighbour(const Closing& closing, const char* side,
                                           const char* order) const
{
    // Start and id are compared as a pair, which orders closings that share a start: if ids 5 and
    // 9 alone start on 2024-01-01, the previous of 9 is 5. Both columns must sort in the same
    // direction, or limit 1 could pick a row that is not the nearest.
    return first(closingsOf(m_connection.exec(
        std::string(kColumns) +
            "where a.codigo_empresa = $1::int"
            "  and (a.data_inicial, a.id_apuracao_contabil) " +
            side + " ($2::date, $3::bigint) order by a.data_inicial " + order +
            ", a.id_apuracao_contabil " + order + " limit 1",
        {std::to_string(closing.company), startParam(closing), std::to_string(closing.id)})));
}

} // namespace norva::domain
