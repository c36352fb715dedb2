/*
 * Stores the server's message and SQLSTATE, and recognises connection failures by the state.
 */
#include "DatabaseError.h"

namespace norva::db {

DatabaseError::DatabaseError(std::string message, std::string sqlState)
    : std::runtime_error(std::move(message)), m_sqlState(std::move(sqlState))
{
}

bool DatabaseError::isConnectionFailure() const
{
    // Searching from position 0 tests the prefix alone.
    return m_sqlState.empty() || m_sqlState.rfind("08", 0) == 0;
}

} // namespace norva::db
