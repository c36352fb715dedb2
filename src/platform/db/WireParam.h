#pragma once

#include <optional>
#include <postgres_ext.h>
#include <string>

namespace norva::db {

// One parameter as libpq sends it: its text (or raw bytes when `binary`), nullopt for SQL null,
// and the type the server should read it as (0 lets the server infer it from the statement).
struct WireParam
{
    std::optional<std::string> data;
    Oid type = 0;
    bool binary = false;
};

} // namespace norva::db
