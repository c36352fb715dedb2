#pragma once

#include <stdexcept>
#include <string>

namespace norva::db {

// Every failure reported by the server or by libpq. Carries the server's own message and the
// SQLSTATE so that callers can translate it for the user (error dialog) or react to a class.
class DatabaseError : public std::runtime_error
{
public:
    DatabaseError(std::string message, std::string sqlState);

    const std::string& sqlState() const { return m_sqlState; }
    // True for the classes a lost or refused connection raises (08xxx, or no state at all).
    bool isConnectionFailure() const;

private:
    std::string m_sqlState;
};

} // namespace norva::db
