#pragma once

#include "platform/db/DateTime.h"
#include "platform/db/Value.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace norva::db {
class Connection;
}

namespace norva::domain {

// The session of the module's connection component "Data_Base", through which every query of
// the module runs.
db::Connection& dataBase();

// A sequence that could not give a value: it does not exist, the session may not use it, or
// the session is lost. The cause is nested.
class SequenceUnavailable : public std::runtime_error
{
public:
    explicit SequenceUnavailable(std::string sequence);
    const std::string& sequence() const { return m_sequence; }

private:
    std::string m_sequence;
};

// What a database session knows of itself: the suite's company, the user, the server's clock
// and the next values of sequences.
class Session
{
public:
    explicit Session(db::Connection& connection);

    // The company set in the session (norva.pkg_norva_get_empresa); 0 when none is.
    int company() const;
    // The stored logo of the session's company; nullopt when it has none.
    std::optional<std::string> companyLogo() const;
    // The database user the session logged in as.
    std::string user() const;
    // The server's clock, to the second, as the session's local time.
    db::DateTime serverClock() const;
    // The next value of a sequence named with its schema ("norva_fis.sq_apuracao_contabil");
    // blanks around the name are ignored. Any failure is SequenceUnavailable.
    long long nextValue(std::string_view sequence) const;

private:
    db::Connection& m_connection;
};

// The first column of the first row of "select <column> from <table> where <keyColumn> =
// <key> [and (<condition>)]"; null when there is no row. Names and the condition come from
// the module's own code, never from a user: table and columns must be plain identifiers (the
// table may carry its schema), otherwise DataError. The key is bound as text, read by the
// server as the key column's type.
db::Value lookUpColumn(db::Connection& connection, std::string_view table, std::string_view column,
                       std::string_view keyColumn, const std::string& key,
                       std::string_view condition = {});

} // namespace norva::domain
