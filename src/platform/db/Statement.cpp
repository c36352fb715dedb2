/*
 * Runs one SQL text repeatedly with values given by name. m_slots runs parallel to the parsed
 * names, so slot i holds the value of $i+1; the setters find their slot through slotOf, and run
 * encodes the slots in order and sends them with the translated text. Values stay set after a run,
 * so a repeat needs only the ones that change.
 */
#include "Statement.h"

#include "DataError.h"
#include "ValueCodec.h"

namespace norva::db {

Statement::Statement(Connection& conn, std::string_view sql) : m_conn(conn)
{
    setSql(sql);
}

void Statement::setSql(std::string_view sql)
{
    // Parsing into a local first means that a DataError leaves the old text, names and values as
    // they were.
    ParsedSql parsed = ParsedSql::parse(sql);
    std::vector<Slot> slots(parsed.names().size());
    for (size_t i = 0; i < slots.size(); ++i)
        if (int old = m_parsed.indexOf(parsed.names()[i]); old >= 0)
            slots[i] = m_slots[static_cast<size_t>(old)];
    m_sql = std::string(sql);
    m_parsed = std::move(parsed);
    m_slots = std::move(slots);
}

size_t Statement::slotOf(std::string_view name) const
{
    int index = m_parsed.indexOf(name);
    if (index < 0)
        throw DataError("the statement has no parameter :" + ParsedSql::upper(name) + ": " + m_sql);
    return static_cast<size_t>(index);
}

void Statement::setParam(std::string_view name, const Value& value)
{
    // Replaces the whole slot, so a type given by an earlier setNull goes too.
    m_slots[slotOf(name)] = Slot{true, value, 0};
}

void Statement::setNull(std::string_view name, ValueType type)
{
    m_slots[slotOf(name)] = Slot{true, Value(), codec::typeOid(type)};
}

const Value& Statement::param(std::string_view name) const
{
    return m_slots[slotOf(name)].value;
}

bool Statement::isSet(std::string_view name) const
{
    return m_slots[slotOf(name)].set;
}

void Statement::clearParams()
{
    for (Slot& s : m_slots)
        s = Slot{};
}

Result Statement::run()
{
    std::vector<WireParam> params;
    params.reserve(m_slots.size());
    for (size_t i = 0; i < m_slots.size(); ++i) {
        if (!m_slots[i].set)
            throw DataError("parameter :" + m_parsed.names()[i] + " has no value: " + m_sql);
        params.push_back(codec::encode(m_slots[i].value, m_slots[i].nullType));
    }
    return m_conn.execParams(m_parsed.text(), params);
}

long long Statement::execute()
{
    return run().affectedRows();
}

Value Statement::scalar()
{
    Result r = run();
    if (r.rows() == 0 || r.columns() == 0)
        return Value();
    // The date style is asked of the session on each call, since the text of a date can only be
    // read in the style it was written in.
    return codec::decode(r, 0, 0, codec::columnType(r, 0), ServerDateStyle::of(m_conn.handle()));
}

} // namespace norva::db
