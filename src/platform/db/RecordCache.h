#pragma once

#include "DatasetState.h"
#include "Value.h"

#include <vector>

namespace norva::db {

using Record = std::vector<Value>;

// The rows of an open dataset as the client holds them: values as read, changes posted but not
// yet written (cached updates), and the rows deleted since, until they are committed or
// reverted.
class RecordCache
{
public:
    struct Change
    {
        UpdateStatus status; // Modified, Inserted or Deleted
        const Record* values;
        const Record* original;
    };

    void reset(std::vector<Record> rows, size_t columns);
    void clear() { reset({}, 0); }

    int size() const { return static_cast<int>(m_rows.size()); }
    const Record& values(int row) const { return at(row).values; }
    const Record& original(int row) const { return at(row).original; } // nulls for a new row
    UpdateStatus status(int row) const { return at(row).status; }

    // A record being inserted at `row`: a row, but not a change until stored.
    void addBlank(int row);
    void dropBlank(int row);
    // Posts: a blank row becomes an insert, a row as read a modification.
    void store(int row, Record values);
    // A row never written just goes; one read from the server waits to be deleted there.
    void remove(int row);

    bool pending() const;
    // In the order they were first made, so a deletion comes before an insert of the same key.
    std::vector<Change> changes() const;
    // The changes are in the database: what the rows hold now is what was read.
    void commit();
    // Back to the rows as read, in their order.
    void revert();

private:
    struct Row
    {
        Record values;
        Record original;
        UpdateStatus status = UpdateStatus::Unmodified;
        bool blank = false;
        long long position = -1;  // order as read; -1 for rows made here
        long long changedAt = -1; // when its first change was posted
    };
    const Row& at(int row) const { return m_rows[static_cast<size_t>(row)]; }
    Row& at(int row) { return m_rows[static_cast<size_t>(row)]; }

    std::vector<Row> m_rows;
    std::vector<Row> m_deleted;
    size_t m_columns = 0;
    long long m_clock = 0;
};

} // namespace norva::db
