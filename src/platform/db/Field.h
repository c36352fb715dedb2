#pragma once

#include "Value.h"

#include <functional>
#include <postgres_ext.h>
#include <string>

namespace norva::db {

class Dataset;

// One column of a dataset, seen through its current record. Fields belong to their dataset and
// live as long as it does, across close and open, so controls may keep pointers to them.
class Field
{
public:
    // Refuses a new value by throwing (SilentAbort after its own message); the field keeps its
    // value. Runs before the value is stored, with the value converted to the field's type.
    using Validator = std::function<void(const Field& field, const Value& proposed)>;
    // After a new value was stored.
    using ChangeHandler = std::function<void(Field& field)>;

    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    Dataset& dataset() const { return m_dataset; }
    const std::string& name() const { return m_name; } // as the server named the column
    int index() const { return m_index; }              // column; -1 while not in the query
    ValueType dataType() const { return m_type; }
    Oid typeOid() const { return m_oid; }
    int size() const { return m_size; } // characters of a varchar(n) or char(n); 0 otherwise
    bool isLargeObject() const;         // large text or bytes

    // Throw DataError while the dataset is closed or the field is not in its query. A dataset
    // without records reads null.
    const Value& value() const;
    const Value& oldValue() const; // as read from the database; null for a new record
    bool isNull() const { return value().isNull(); }
    // In edit or insert state only; the value is converted to the field's type.
    void setValue(const Value& value);
    void clear() { setValue(Value()); }
    // Took a different value since the current edit or insert began.
    bool isModified() const;

    std::string asText() const { return value().toText(); }
    long long asInteger() const { return value().toInteger(); }
    Decimal asDecimal() const { return value().toDecimal(); }
    Date asDate() const { return value().toDate(); }
    DateTime asDateTime() const { return value().toDateTime(); }
    bool asBool() const { return value().toBool(); }

    void setOnValidate(Validator handler) { m_onValidate = std::move(handler); }
    void setOnChange(ChangeHandler handler) { m_onChange = std::move(handler); }

private:
    friend class Dataset;
    Field(Dataset& dataset, std::string name, bool declared)
        : m_dataset(dataset), m_name(std::move(name)), m_declared(declared)
    {
    }
    void requireColumn() const;

    Dataset& m_dataset;
    std::string m_name;
    bool m_declared; // asked for before the first open: the query must have it
    int m_index = -1;
    ValueType m_type = ValueType::Null;
    Oid m_oid = 0;
    int m_size = 0;
    Validator m_onValidate;
    ChangeHandler m_onChange;
};

} // namespace norva::db
