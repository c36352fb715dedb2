#pragma once

#include "Connection.h"
#include "DatasetEvents.h"
#include "DatasetObservation.h"
#include "DatasetObserver.h"
#include "DatasetState.h"
#include "Field.h"
#include "LocateOptions.h"
#include "RecordCache.h"
#include "Statement.h"
#include "UpdateSql.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace norva::db {

// A query's rows held in the client, with a cursor, edit states and cached updates: posts and
// deletions stay here (updatesPending) until applyUpdates writes them through the UpdateSql and
// commitUpdates forgets them, or cancelUpdates brings back the rows as read.
//
// Record numbers count from 0; recNo() is -1 without records. Moving the cursor, inserting or
// locating while a record is being changed first posts it (when a field changed) or cancels it.
class Dataset
{
public:
    explicit Dataset(Connection& conn, std::string_view sql = {});
    Dataset(const Dataset&) = delete;
    Dataset& operator=(const Dataset&) = delete;
    ~Dataset();

    Connection& connection() const { return m_conn; }
    void setSql(std::string_view sql); // closed only
    const std::string& sql() const { return m_query.sql(); }
    void setParam(std::string_view name, const Value& value) { m_query.setParam(name, value); }
    void setNull(std::string_view name, ValueType type) { m_query.setNull(name, type); }
    const Value& param(std::string_view name) const { return m_query.param(name); }
    bool hasParam(std::string_view name) const { return m_query.hasParam(name); }

    UpdateSql& updateSql() { return m_updateSql; }
    void setUpdateSql(UpdateSql updateSql) { m_updateSql = std::move(updateSql); }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }
    DatasetEvents& events() { return m_events; }
    // Tells the observer of every change until the returned attachment or the dataset goes.
    [[nodiscard]] DatasetObservation observe(DatasetObserver& observer)
    {
        return DatasetObservation(*this, observer);
    }

    void open();
    void close(); // drops an edit in progress and any cached updates
    // Runs the query again with the same parameters, keeping the record number; refused while
    // a record is being changed or updates are pending.
    void refresh();
    bool isActive() const { return m_state != DatasetState::Inactive; }
    DatasetState state() const { return m_state; }

    int recordCount() const { return m_cache.size(); }
    bool isEmpty() const { return m_cache.size() == 0; }
    int recNo() const { return m_current; }
    bool bof() const { return m_bof; } // at the first record after first() or a failed prior()
    bool eof() const { return m_eof; } // past the last record: next() found none, or empty
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int recNo);
    // Moves to the first record whose fields ("A;B") hold the values; false leaves it alone.
    bool locate(std::string_view fieldNames, const std::vector<Value>& values,
                LocateOptions options = {});
    bool locate(std::string_view fieldName, const Value& value, LocateOptions options = {});

    // The fields of the query, in column order.
    const std::vector<Field*>& fields() const { return m_fields; }
    // By name in any case. While closed, a name not yet known declares the field, so that its
    // handlers can be set before opening; the query must then have it. Open, an unknown name
    // throws DataError.
    Field& field(std::string_view name);
    Field* findField(std::string_view name) const;
    // Any record's value without moving the cursor (the current one as being edited).
    const Value& valueAt(int recNo, int column) const;
    UpdateStatus updateStatus() const;

    void insert(); // before the current record
    void append(); // after the last
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    bool isModified() const; // a field took a different value in the current edit or insert

    bool updatesPending() const { return m_cache.pending(); }
    // Writes the cached changes through the UpdateSql in the connection's transaction, or in
    // one of its own when none is open. The cache keeps them until commitUpdates, so after a
    // failure (and the caller's rollback) they can be written again.
    void applyUpdates();
    void commitUpdates();
    void cancelUpdates();

private:
    friend class Field;
    friend class DatasetObservation;
    void addObserver(DatasetObserver& observer);
    void removeObserver(DatasetObserver& observer);
    const Value& currentValue(int column) const;
    const Value& originalValue(int column) const;
    void assign(Field& field, const Value& value);
    bool changedInEdit(int column) const;

    bool editing() const;
    void requireActive(const char* action) const;
    void requireWritable(const char* action) const;
    void checkBrowseMode();
    void bindFields(const Result& result);
    Field* fieldNamed(std::string_view name) const; // whether in the query or not
    void load(const Result& result);
    void moveCursor(int row);
    void beginInsert(int row);
    void dropInsert();
    void endEdit();
    WireParam updateParam(const std::string& name, const RecordCache::Change& change) const;
    void fire(const DatasetEvents::Handler& handler);
    template <typename F> void notify(F&& call);

    Connection& m_conn;
    Statement m_query;
    UpdateSql m_updateSql;
    DatasetEvents m_events;
    std::vector<DatasetObserver*> m_observers;
    // What the attachments of observers hold: it goes first when the dataset goes.
    std::shared_ptr<Dataset* const> m_alive = std::make_shared<Dataset* const>(this);
    std::vector<std::unique_ptr<Field>> m_allFields;
    std::vector<Field*> m_fields;
    RecordCache m_cache;
    DatasetState m_state = DatasetState::Inactive;
    int m_current = -1;
    bool m_bof = true;
    bool m_eof = true;
    Record m_buffer;             // the record being edited or inserted
    std::vector<bool> m_changed; // per column, during an edit or insert
    int m_rowBeforeInsert = -1;
    bool m_readOnly = false;
};

} // namespace norva::db
