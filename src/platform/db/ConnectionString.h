#pragma once

#include <string>

namespace norva::db {

// The same server and credentials as `conninfo`, with another database. Accepts both the
// key=value and the URI forms; throws DatabaseError when `conninfo` cannot be parsed.
std::string withDatabase(const std::string& conninfo, const std::string& database);

// The database the tools use when none is named: NORVA_DATABASE_URL, else the private demo
// database whose connection string ./run keeps in <checkout>/.var/demo.url. Throws with a
// message for the user when neither is there.
std::string configuredConnectionString(const std::string& checkout);

// The connection string as it may be shown: unchanged without a password, else in key=value
// form with the password masked. Throws DatabaseError when `conninfo` cannot be parsed.
std::string withPasswordMasked(const std::string& conninfo);

// Quotes a value for a key=value connection string.
std::string quoteConninfoValue(const std::string& value);

} // namespace norva::db
