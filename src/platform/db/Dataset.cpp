/*
 * Holds a query's rows in a cache and puts a cursor, an edit buffer, events and observers around
 * it. open and refresh run the query, then bindFields ties result columns to Field objects, then
 * load decodes the rows through that binding, so the order is fixed. In Edit and Insert state,
 * assign writes to m_buffer and marks m_changed; post hands the buffer to the cache. applyUpdates
 * later turns the cache's changes into statements. Moves, inserts and locates go through
 * checkBrowseMode first, which ends an open edit and may change the number of records.
 */
#include "Dataset.h"

#include "DataError.h"
#include "Database.h"
#include "ValueCodec.h"

#include <algorithm>

namespace norva::db {

namespace {

// Returned by reference when there is no current record, so it has to outlive the calls.
const Value kNull;

// Folds ASCII letters only. Other bytes stay as they are, so multi-byte characters are not
// damaged, but accented letters still differ by case.
std::string foldCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::vector<std::string> splitNames(std::string_view names)
{
    std::vector<std::string> out;
    size_t start = 0;
    // Empty parts are kept, so that names and values can be counted against each other: "A; B"
    // gives two names, "A;;B" three, and an empty string one empty name.
    while (start <= names.size()) {
        size_t end = std::min(names.find(';', start), names.size());
        std::string_view name = names.substr(start, end - start);
        while (!name.empty() && name.front() == ' ')
            name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ')
            name.remove_suffix(1);
        out.emplace_back(name);
        start = end + 1;
    }
    return out;
}

// Null matches only null. The options apply to text columns alone; other types are compared as
// values. With partialKey the held text must start with the wanted one, so a held "Smith" matches
// "Sm" but not the reverse.
bool matches(const Value& held, const Value& wanted, LocateOptions options)
{
    if (held.isNull() || wanted.isNull())
        return held.isNull() && wanted.isNull();
    bool text = held.type() == ValueType::Text || held.type() == ValueType::LargeText;
    if (!text || (!options.caseInsensitive && !options.partialKey))
        return held == wanted;
    std::string a = held.toText(), b = wanted.toText();
    if (options.caseInsensitive) {
        a = foldCase(a);
        b = foldCase(b);
    }
    return options.partialKey ? a.starts_with(b) : a == b;
}

// Column type modifiers: varchar(n) and char(n) keep n + 4.
int sizeOf(Oid type, int modifier)
{
    constexpr Oid kBpchar = 1042, kVarchar = 1043;
    // varchar(20) arrives as 24 and gives 20. A column declared without a length has modifier -1
    // and gives 0, as do other types.
    return (type == kBpchar || type == kVarchar) && modifier >= 4 ? modifier - 4 : 0;
}

} // namespace

Dataset::Dataset(Connection& conn, std::string_view sql) : m_conn(conn), m_query(conn, sql)
{
    Database::datasetCreated(*this);
}

Dataset::~Dataset()
{
    // The attachments see the dataset gone before their observers hear of it.
    m_alive.reset();
    Database::datasetDestroyed(*this);
    // Destruction does not go through close(), so beforeClose and afterClose do not fire;
    // observers get datasetDestroyed instead.
    for (DatasetObserver* o : std::vector<DatasetObserver*>(m_observers))
        o->datasetDestroyed();
}

void Dataset::addObserver(DatasetObserver& observer)
{
    // Adding an observer twice has no effect, so it is told of each change once.
    if (std::find(m_observers.begin(), m_observers.end(), &observer) == m_observers.end())
        m_observers.push_back(&observer);
}

void Dataset::removeObserver(DatasetObserver& observer)
{
    std::erase(m_observers, &observer);
}

template <typename F> void Dataset::notify(F&& call)
{
    // A copy: an observer may detach itself while being told.
    for (DatasetObserver* o : std::vector<DatasetObserver*>(m_observers))
        call(*o);
}

void Dataset::fire(const DatasetEvents::Handler& handler)
{
    if (handler)
        handler(*this);
}

void Dataset::setSql(std::string_view sql)
{
    if (isActive())
        throw DataError("close the dataset before changing its query");
    m_query.setSql(sql);
}

bool Dataset::editing() const
{
    return m_state == DatasetState::Edit || m_state == DatasetState::Insert;
}

void Dataset::requireActive(const char* action) const
{
    if (!isActive())
        throw DataError(std::string("cannot ") + action + ": the dataset is closed");
}

void Dataset::requireWritable(const char* action) const
{
    requireActive(action);
    if (m_readOnly)
        throw DataError(std::string("cannot ") + action + ": the dataset is read-only");
}

// ---- open, close, refresh

void Dataset::bindFields(const Result& result)
{
    const int columns = result.columns();
    std::vector<std::string> names;
    // Names are compared without case because fieldNamed looks them up that way; ID and id would
    // otherwise share one field.
    auto taken = [&](const std::string& name) {
        return std::any_of(names.begin(), names.end(), [&](const std::string& s) {
            return ParsedSql::upper(s) == ParsedSql::upper(name);
        });
    };
    for (int c = 0; c < columns; ++c) {
        // A repeated column name gets a suffix, so each column has a field of its own.
        std::string name = result.columnName(c);
        std::string unique = name;
        // Columns id, name, id become id, name, id_1. The number rises until the name is free, in
        // case the query has an id_1 of its own before it.
        for (int n = 1; taken(unique); ++n)
            unique = name + "_" + std::to_string(n);
        names.push_back(unique);
    }
    // Checked before any field is touched, so a missing declared field throws with the earlier
    // binding intact.
    for (const auto& f : m_allFields)
        if (f->m_declared && !taken(f->m_name))
            throw DataError("field " + f->m_name + " is not in the query: " + sql());
    // -1 marks a field that is not in the result. The object is kept, since callers may hold
    // references to it and it carries their handlers.
    for (const auto& f : m_allFields)
        f->m_index = -1;
    m_fields.clear();
    for (int c = 0; c < columns; ++c) {
        // A known field is bound again rather than replaced, so references and handlers survive
        // closing, a new query and reopening.
        Field* field = fieldNamed(names[static_cast<size_t>(c)]);
        if (!field) {
            m_allFields.push_back(
                std::unique_ptr<Field>(new Field(*this, names[static_cast<size_t>(c)], false)));
            field = m_allFields.back().get();
        }
        field->m_index = c;
        field->m_oid = PQftype(result.get(), c);
        field->m_type = codec::columnType(result, c);
        field->m_size = sizeOf(field->m_oid, PQfmod(result.get(), c));
        m_fields.push_back(field);
    }
}

void Dataset::load(const Result& result)
{
    // Taken once for the whole result; the text form of dates depends on the session's setting.
    const ServerDateStyle dates = ServerDateStyle::of(m_conn.handle());
    std::vector<Record> rows(static_cast<size_t>(result.rows()));
    for (int r = 0; r < result.rows(); ++r) {
        Record& record = rows[static_cast<size_t>(r)];
        record.reserve(m_fields.size());
        for (const Field* f : m_fields)
            record.push_back(codec::decode(result, r, f->m_index, f->m_type, dates));
    }
    // The rows are built apart and handed over whole, so if decoding throws, the cache still has
    // its old rows.
    m_cache.reset(std::move(rows), m_fields.size());
}

void Dataset::open()
{
    if (isActive())
        return;
    fire(m_events.beforeOpen);
    Result result = m_query.run();
    bindFields(result);
    load(result);
    // Reached only when the query, binding and decoding have all succeeded; a throw above leaves
    // the dataset closed.
    m_state = DatasetState::Browse;
    // Without rows the record number is -1 and both bof and eof are true, so a loop until eof does
    // not start.
    m_current = isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = isEmpty();
    notify([](DatasetObserver& o) { o.datasetReset(); });
    notify([](DatasetObserver& o) { o.stateChanged(); });
    notify([](DatasetObserver& o) { o.currentChanged(); });
    fire(m_events.afterOpen);
    fire(m_events.afterScroll);
}

void Dataset::close()
{
    if (!isActive())
        return;
    // Fired while the rows are still there, so the handler can read them, and a throw from it
    // leaves the dataset open.
    fire(m_events.beforeClose);
    m_state = DatasetState::Inactive;
    m_cache.clear();
    m_buffer.clear();
    m_changed.clear();
    m_current = -1;
    m_bof = m_eof = true;
    notify([](DatasetObserver& o) { o.datasetReset(); });
    notify([](DatasetObserver& o) { o.stateChanged(); });
    fire(m_events.afterClose);
}

void Dataset::refresh()
{
    requireActive("refresh");
    if (editing())
        throw DataError("cannot refresh while a record is being changed: post or cancel it first");
    if (updatesPending())
        throw DataError("cannot refresh while changes are waiting to be written");
    Result result = m_query.run();
    bindFields(result);
    load(result);
    // Keeps the record number within the new rows: 7 becomes 4 when five rows come back, -1 when
    // none do, and a former -1 becomes 0 when rows have appeared.
    m_current = std::min(std::max(m_current, 0), recordCount() - 1);
    m_bof = m_current <= 0;
    m_eof = isEmpty();
    notify([](DatasetObserver& o) { o.datasetReset(); });
    notify([](DatasetObserver& o) { o.currentChanged(); });
    fire(m_events.afterScroll);
}

// ---- navigation

void Dataset::checkBrowseMode()
{
    if (!editing())
        return;
    // An observer may still assign a field while being told, so isModified is asked only
    // afterwards. When post() follows, observers hear leavingRecord a second time.
    notify([](DatasetObserver& o) { o.leavingRecord(); });
    if (isModified())
        post();
    else
        cancel();
}

void Dataset::moveCursor(int row)
{
    // Staying on the same row tells nobody: first() on row 0 changes only the flags.
    if (row == m_current)
        return;
    m_current = row;
    notify([](DatasetObserver& o) { o.currentChanged(); });
    fire(m_events.afterScroll);
}

void Dataset::first()
{
    requireActive("move to the first record");
    checkBrowseMode();
    // The count is read after checkBrowseMode, which may have dropped a blank row that was the
    // only one.
    moveCursor(isEmpty() ? -1 : 0);
    m_bof = true;
    m_eof = isEmpty();
}

void Dataset::last()
{
    requireActive("move to the last record");
    checkBrowseMode();
    moveCursor(recordCount() - 1);
    m_eof = true;
    m_bof = isEmpty();
}

void Dataset::next()
{
    requireActive("move to the next record");
    checkBrowseMode();
    // At the end the cursor stays on the last row and only eof is set. With three rows, the third
    // next() after first() leaves recNo at 2 with eof true, which ends a loop over the rows.
    if (m_current + 1 < recordCount()) {
        m_bof = m_eof = false;
        moveCursor(m_current + 1);
    } else {
        m_eof = true;
    }
}

void Dataset::prior()
{
    requireActive("move to the previous record");
    checkBrowseMode();
    // The mirror of next(): on row 0, or without records, only bof is set.
    if (m_current > 0) {
        m_bof = m_eof = false;
        moveCursor(m_current - 1);
    } else {
        m_bof = true;
    }
}

void Dataset::moveTo(int recNo)
{
    requireActive("move to a record");
    checkBrowseMode();
    // The range is tested after checkBrowseMode. With five records and an untouched appended one,
    // moveTo(5) first drops the blank row and then throws.
    if (recNo < 0 || recNo >= recordCount())
        throw DataError("there is no record " + std::to_string(recNo) + " (the dataset has " +
                        std::to_string(recordCount()) + ")");
    m_bof = m_eof = false;
    moveCursor(recNo);
}

bool Dataset::locate(std::string_view fieldNames, const std::vector<Value>& values,
                     LocateOptions options)
{
    requireActive("locate a record");
    std::vector<std::string> names = splitNames(fieldNames);
    if (names.size() != values.size())
        throw DataError("locate got " + std::to_string(values.size()) + " values for " +
                        std::to_string(names.size()) + " fields");
    std::vector<int> columns;
    std::vector<Value> wanted;
    // Fields are resolved and values converted before the open edit is ended, so a wrong name or
    // an unconvertible value throws without posting anything. Conversion to the field's type lets
    // the comparison work on like types.
    for (size_t i = 0; i < names.size(); ++i) {
        Field& f = field(names[i]);
        f.requireColumn();
        columns.push_back(f.m_index);
        wanted.push_back(values[i].convertedTo(f.m_type));
    }
    // Ends the edit before the search, so the posted values are searched too. The edit stays ended
    // even when nothing is found.
    checkBrowseMode();
    // Starts at row 0 whatever the current record is, so repeating a call finds the same record,
    // not the next one.
    for (int r = 0; r < recordCount(); ++r) {
        bool all = true;
        for (size_t i = 0; i < columns.size() && all; ++i)
            all = matches(m_cache.values(r)[static_cast<size_t>(columns[i])], wanted[i], options);
        if (all) {
            m_bof = m_eof = false;
            moveCursor(r);
            return true;
        }
    }
    return false;
}

bool Dataset::locate(std::string_view fieldName, const Value& value, LocateOptions options)
{
    return locate(fieldName, std::vector<Value>{value}, options);
}

// ---- fields

Field& Dataset::field(std::string_view name)
{
    if (Field* f = findField(name))
        return *f;
    if (isActive())
        throw DataError("the dataset has no field " + std::string(name) + ": " + sql());
    // Reached only while closed and with the name unknown, so no second field of that name is
    // made. The true marks it as declared, which makes bindFields insist on it.
    m_allFields.push_back(std::unique_ptr<Field>(new Field(*this, std::string(name), true)));
    return *m_allFields.back();
}

Field* Dataset::fieldNamed(std::string_view name) const
{
    std::string key = ParsedSql::upper(name);
    for (const auto& f : m_allFields)
        if (ParsedSql::upper(f->m_name) == key)
            return f.get();
    return nullptr;
}

Field* Dataset::findField(std::string_view name) const
{
    Field* f = fieldNamed(name);
    // While open, a field left from an earlier query has index -1 and counts as missing. While
    // closed, a known field is found whatever its index.
    return f && (!isActive() || f->m_index >= 0) ? f : nullptr;
}

const Value& Dataset::valueAt(int recNo, int column) const
{
    requireActive("read a record");
    if (recNo < 0 || recNo >= recordCount() || column < 0 ||
        column >= static_cast<int>(m_fields.size()))
        throw DataError("there is no value at record " + std::to_string(recNo) + ", column " +
                        std::to_string(column));
    // Until post the cache holds the old values; the new ones are only in the buffer.
    if (editing() && recNo == m_current)
        return m_buffer[static_cast<size_t>(column)];
    return m_cache.values(recNo)[static_cast<size_t>(column)];
}

UpdateStatus Dataset::updateStatus() const
{
    return m_current < 0 ? UpdateStatus::Unmodified : m_cache.status(m_current);
}

// The column must be a bound index, as it is used without a range test. While editing there is
// always a current row, so the buffer is asked first.
const Value& Dataset::currentValue(int column) const
{
    if (editing())
        return m_buffer[static_cast<size_t>(column)];
    return m_current < 0 ? kNull : m_cache.values(m_current)[static_cast<size_t>(column)];
}

const Value& Dataset::originalValue(int column) const
{
    return m_current < 0 ? kNull : m_cache.original(m_current)[static_cast<size_t>(column)];
}

bool Dataset::changedInEdit(int column) const
{
    return editing() && m_changed[static_cast<size_t>(column)];
}

bool Dataset::isModified() const
{
    return editing() && std::find(m_changed.begin(), m_changed.end(), true) != m_changed.end();
}

void Dataset::assign(Field& field, const Value& value)
{
    if (!editing())
        throw DataError("field " + field.m_name +
                        " cannot be changed: the dataset is not in edit or insert state");
    requireWritable("change a field");
    Value converted;
    try {
        // Conversion and validation come before the buffer is touched, so a throw from either
        // leaves the field's value as it was. The error is thrown again with the field's name in
        // front.
        converted = value.convertedTo(field.m_type);
    } catch (const DataError& e) {
        throw DataError("field " + field.m_name + ": " + e.what());
    }
    if (field.m_onValidate)
        field.m_onValidate(field, converted);
    auto column = static_cast<size_t>(field.m_index);
    Value& held = m_buffer[column];
    // 12.5 over 12.50 is a change too: the text a screen shows differs.
    bool different = !(held == converted) || held.toText() != converted.toText();
    held = std::move(converted);
    if (!different)
        return;
    // The mark stays until the edit ends: setting a field to 2 and back to its former 1 still
    // counts as modified, and the record is posted on leaving.
    m_changed[column] = true;
    // The handler runs before the observers are told. If it assigns another field, the observers
    // hear of that one first.
    if (field.m_onChange)
        field.m_onChange(field);
    notify([&](DatasetObserver& o) { o.fieldChanged(field); });
    notify([&](DatasetObserver& o) { o.rowChanged(m_current); });
}

// ---- changing records

void Dataset::beginInsert(int row)
{
    requireWritable("insert a record");
    // Must come before the row is worked out, because ending an earlier insert removes a row and
    // moves the cursor.
    checkBrowseMode();
    fire(m_events.beforeInsert);
    // insert() passes -1, meaning the current row, or row 0 without records. It is worked out
    // after beforeInsert, whose handler may have moved the cursor.
    if (row < 0)
        row = std::max(m_current, 0);
    // Where the cursor returns if the insert is dropped. Inserting at row 2 takes that number for
    // the blank; once the blank is gone, 2 is the former record again.
    m_rowBeforeInsert = m_current;
    m_cache.addBlank(row);
    m_current = row;
    m_buffer = Record(m_fields.size());
    m_changed.assign(m_fields.size(), false);
    m_state = DatasetState::Insert;
    m_bof = m_eof = false;
    notify([&](DatasetObserver& o) { o.rowInserted(row); });
    notify([](DatasetObserver& o) { o.stateChanged(); });
    notify([](DatasetObserver& o) { o.currentChanged(); });
    try {
        // Values the handler assigns mark the record as modified, so leaving it afterwards posts
        // it instead of dropping it. If the handler throws, the blank row is taken out again and
        // the caller gets the exception.
        fire(m_events.afterInsert);
    } catch (...) {
        dropInsert();
        throw;
    }
    fire(m_events.afterScroll);
}

void Dataset::insert()
{
    beginInsert(-1);
}

void Dataset::append()
{
    requireActive("append a record");
    // Ends an earlier edit before the count is taken. Otherwise the row number would include a
    // blank row that beginInsert then drops, and point one past the end.
    checkBrowseMode();
    beginInsert(recordCount());
}

void Dataset::dropInsert()
{
    // Kept because m_current is put back before the observers are told which row went.
    int row = m_current;
    m_cache.dropBlank(row);
    endEdit();
    m_current = m_rowBeforeInsert;
    m_bof = m_eof = isEmpty();
    notify([&](DatasetObserver& o) { o.rowRemoved(row); });
    notify([](DatasetObserver& o) { o.stateChanged(); });
    notify([](DatasetObserver& o) { o.currentChanged(); });
}

void Dataset::endEdit()
{
    m_state = DatasetState::Browse;
    // After post() the buffer has been moved from; clearing gives it a known empty state.
    m_buffer.clear();
    m_changed.assign(m_fields.size(), false);
}

void Dataset::edit()
{
    requireWritable("edit a record");
    if (editing())
        return;
    if (m_current < 0)
        throw DataError("there is no record to edit");
    fire(m_events.beforeEdit);
    // A copy, so cancelling needs only to drop the buffer while the cache keeps its values.
    m_buffer = m_cache.values(m_current);
    m_changed.assign(m_fields.size(), false);
    m_state = DatasetState::Edit;
    notify([](DatasetObserver& o) { o.stateChanged(); });
    fire(m_events.afterEdit);
}

void Dataset::post()
{
    if (!editing())
        return;
    // Observers and beforePost run while the record is still being edited, so they can assign
    // fields, and a throw from either leaves the edit open.
    notify([](DatasetObserver& o) { o.leavingRecord(); });
    fire(m_events.beforePost);
    // A new record is stored even when no field was set. An edit without changes skips the cache,
    // so it leaves no update to write.
    if (m_state == DatasetState::Insert || isModified())
        m_cache.store(m_current, std::move(m_buffer));
    endEdit();
    notify([&](DatasetObserver& o) { o.rowChanged(m_current); });
    notify([](DatasetObserver& o) { o.stateChanged(); });
    fire(m_events.afterPost);
}

void Dataset::cancel()
{
    if (!editing())
        return;
    fire(m_events.beforeCancel);
    if (m_state == DatasetState::Insert) {
        // Dropping the blank row moves the cursor back, hence afterScroll; cancelling an edit
        // stays on its row.
        dropInsert();
        fire(m_events.afterCancel);
        fire(m_events.afterScroll);
        return;
    }
    endEdit();
    notify([&](DatasetObserver& o) { o.rowChanged(m_current); });
    notify([](DatasetObserver& o) { o.stateChanged(); });
    fire(m_events.afterCancel);
}

void Dataset::deleteRecord()
{
    requireWritable("delete a record");
    // The new record exists only as a blank row, so deleting it means cancelling. beforeDelete and
    // afterDelete do not fire.
    if (m_state == DatasetState::Insert) {
        cancel();
        return;
    }
    if (m_current < 0)
        throw DataError("there is no record to delete");
    fire(m_events.beforeDelete);
    bool wasEditing = editing();
    // The edit is discarded, not posted, since its record is about to go.
    if (wasEditing)
        endEdit();
    int row = m_current;
    m_cache.remove(row);
    // The following record takes the number: deleting row 2 of five stays at 2, deleting row 4
    // goes to 3, and deleting the only row gives -1.
    m_current = std::min(row, recordCount() - 1);
    m_bof = m_eof = isEmpty();
    notify([&](DatasetObserver& o) { o.rowRemoved(row); });
    if (wasEditing)
        notify([](DatasetObserver& o) { o.stateChanged(); });
    notify([](DatasetObserver& o) { o.currentChanged(); });
    fire(m_events.afterDelete);
    fire(m_events.afterScroll);
}

// ---- cached updates

WireParam Dataset::updateParam(const std::string& name, const RecordCache::Change& change) const
{
    const Field* field = nullptr;
    const Record* record = change.values;
    // OLD_ID takes the original value of ID, which lets a condition find the row by its former
    // key. When no field bears the rest of the name, the whole name is tried, so a column really
    // called OLD_PRICE works as long as there is no PRICE.
    if (name.starts_with("OLD_") && (field = findField(std::string_view(name).substr(4))))
        record = change.original;
    else
        field = findField(name);
    if (!field)
        throw DataError("parameter :" + name + " of the update statements is not a field of " +
                        "the dataset: " + sql());
    // A text null stays untyped like any text, so the server reads it as its column needs.
    bool text = field->m_type == ValueType::Text || field->m_type == ValueType::LargeText;
    // Type 0 leaves the choice to the server; other values are sent with their column's own type.
    return codec::encode((*record)[static_cast<size_t>(field->m_index)], text ? 0 : field->m_oid);
}

void Dataset::applyUpdates()
{
    requireActive("write changes");
    // Posts an open edit first, so that it counts among the pending changes.
    checkBrowseMode();
    if (!updatesPending())
        return;
    Transaction transaction(m_conn);
    // A failing statement throws past commit() and leaves the cache as it was, so the same changes
    // can be applied again.
    for (const RecordCache::Change& change : m_cache.changes()) {
        UpdateKind kind = change.status == UpdateStatus::Inserted  ? UpdateKind::Insert
                          : change.status == UpdateStatus::Deleted ? UpdateKind::Delete
                                                                   : UpdateKind::Modify;
        m_updateSql.apply(m_conn, kind,
                          [&](const std::string& name) { return updateParam(name, change); });
    }
    transaction.commit();
}

void Dataset::commitUpdates()
{
    // Call this once the changes are safely written: the cache then has nothing left to apply
    // again or revert.
    m_cache.commit();
}

void Dataset::cancelUpdates()
{
    requireActive("cancel changes");
    // cancel() and not checkBrowseMode(), which would post a modified record just before it is
    // thrown away. It also takes out a blank row before the cache reverts.
    cancel();
    m_cache.revert();
    // clamp needs a range that is not empty, so no records are handled first. If all three rows
    // had been deleted, m_current is -1 and becomes 0 when they return.
    m_current = isEmpty() ? -1 : std::clamp(m_current, 0, recordCount() - 1);
    m_bof = m_current <= 0;
    m_eof = isEmpty();
    notify([](DatasetObserver& o) { o.datasetReset(); });
    notify([](DatasetObserver& o) { o.currentChanged(); });
    fire(m_events.afterScroll);
}

} // namespace norva::db
