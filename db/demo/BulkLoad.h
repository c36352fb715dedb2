#pragma once

#include "platform/db/Connection.h"

#include <string>
#include <vector>

namespace norva::demo {

// Loading millions of rows is several times faster into tables without keys, indexes and
// foreign keys, which are then built and checked once over the whole set. Drops them on
// construction and puts them back with restore(), inside the caller's transaction: a failed
// load rolls the drop back with it. Table names come from the program, never from input.
class BulkLoad
{
public:
    BulkLoad(db::Connection& conn, const std::vector<std::string>& tables);
    void restore();

private:
    db::Connection& m_conn;
    std::vector<std::string> m_restore;
};

} // namespace norva::demo
