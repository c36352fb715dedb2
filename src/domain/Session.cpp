/*
 * Asks a database session about itself and reads single values from tables. Each query is a
 * Statement on the connection passed in, and its answer is taken with scalar(). Values such as a
 * key or a sequence name travel as parameters. Table and column names have to be part of the text,
 * so lookUpColumn passes them through requireIdentifier first.
 */
#include "Session.h"

#include "platform/db/DataError.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace norva::domain {

namespace {

std::string_view trimmed(std::string_view text)
{
    // The cast matters because std::isspace is undefined for a negative char, which an accented
    // byte can be.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // Still a view into the caller's text, empty when that was all blanks.
    return text;
}

// Letters, digits, "_" and "$", not starting with a digit.
bool isPlainIdentifier(std::string_view name)
{
    const auto word = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '$'; };
    return !name.empty() && !std::isdigit(static_cast<unsigned char>(name.front())) &&
           name.front() != '$' && std::all_of(name.begin(), name.end(), word);
}

// A name pasted into a statement's text; a table may carry its schema.
void requireIdentifier(std::string_view name, bool qualified)
{
    // Only the first dot splits: "a.b.c" leaves "b.c" as the second part, which fails for its dot.
    // Unqualified names are checked whole, so one dot rejects them.
    const size_t dot = qualified ? name.find('.') : std::string_view::npos;
    const bool valid = dot == std::string_view::npos ? isPlainIdentifier(name)
                                                     : isPlainIdentifier(name.substr(0, dot)) &&
                                                           isPlainIdentifier(name.substr(dot + 1));
    if (!valid)
        throw db::DataError("\"" + std::string(name) + "\" is not a plain table or column name");
}

} // namespace

db::Connection& dataBase()
{
    return db::Database::named("Data_Base").connection();
}

// The base is built before m_sequence, so the message copies the name before it is moved away.
SequenceUnavailable::SequenceUnavailable(std::string sequence)
    : std::runtime_error("sequence " + sequence + " gives no value"),
      m_sequence(std::move(sequence))
{
}

Session::Session(db::Connection& connection) : m_connection(connection) {}

int Session::company() const
{
    db::Statement query(m_connection, "select norva.pkg_norva_get_empresa() as empresa");
    return static_cast<int>(query.scalar().toInteger());
}

std::optional<std::string> Session::companyLogo() const
{
    db::Statement query(m_connection, "select logotipo from norva_fis.empresa"
                                      " where codigo_empresa = norva.pkg_norva_get_empresa()");
    const db::Value logo = query.scalar();
    // A null column and a missing company row both end here.
    if (logo.isNull())
        return std::nullopt;
    return logo.toBytes();
}

std::string Session::user() const
{
    db::Statement query(m_connection, "select session_user as \"USER\"");
    return query.scalar().toText();
}

// clock_timestamp() keeps advancing inside a transaction, where now() would stay at its start.
db::DateTime Session::serverClock() const
{
    // To the second, as the suite's stamps are.
    db::Statement query(m_connection,
                        "select date_trunc('second', clock_timestamp())::timestamp as \"Data\"");
    return query.scalar().toDateTime();
}

long long Session::nextValue(std::string_view sequence) const
{
    const std::string name(trimmed(sequence));
    try {
        // The name travels as a bound value read as a regclass, never as statement text.
        db::Statement query(m_connection,
                            "select nextval(cast(:sequencia as regclass)) as sequencial");
        query.setParam("sequencia", name);
        // Read inside the try, so a failed conversion is also reported as SequenceUnavailable.
        return query.scalar().toInteger();
    } catch (...) {
        std::throw_with_nested(SequenceUnavailable(name));
    }
}

db::Value lookUpColumn(db::Connection& connection, std::string_view table, std::string_view column,
                       std::string_view keyColumn, const std::string& key,
                       std::string_view condition)
{
    requireIdentifier(table, true);
    requireIdentifier(column, false);
    requireIdentifier(keyColumn, false);
    std::string text = "select " + std::string(column) + " from " + std::string(table) + " where " +
                       std::string(keyColumn) + " = :chave";
    // The parentheses keep an "or" in the condition from matching rows of other keys.
    if (!condition.empty())
        text += "\nand (" + std::string(condition) + ")";
    db::Statement query(connection, text);
    query.setParam("chave", key);
    return query.scalar();
}

} // namespace norva::domain
