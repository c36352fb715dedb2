#pragma once

#include <string>

namespace norva::db {

// The same server and credentials as `conninfo`, with another database. Accepts both the
// key=value and the URI forms; throws DatabaseError when `conninfo` cannot be parsed.
std::string withDatabase(const std::string& conninfo, const std::string& database);

// Quotes a value for a key=value connection string.
std::string quoteConninfoValue(const std::string& value);

} // namespace norva::db
