#pragma once

namespace norva::db {

// Inactive: closed. Browse: open, reading. Edit and Insert: the current record is being
// changed, or is a new one, until post or cancel.
enum class DatasetState
{
    Inactive,
    Browse,
    Edit,
    Insert
};

// What the cache holds for a record against what was read: its pending change.
enum class UpdateStatus
{
    Unmodified,
    Modified,
    Inserted,
    Deleted
};

} // namespace norva::db
