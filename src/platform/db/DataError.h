#pragma once

#include <stdexcept>

namespace norva::db {

// A request the program made of the data layer that cannot be met: a field or parameter that
// does not exist or was left without a value, a value that does not convert to a field's type,
// a record changed outside edit or insert state. The server's own failures are DatabaseError.
class DataError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace norva::db
