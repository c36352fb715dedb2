/*
 * Forwards reads and writes of one column to its dataset, which holds the record values; each
 * access first checks that the column is usable.
 */
#include "Field.h"

#include "DataError.h"
#include "Dataset.h"

namespace norva::db {

bool Field::isLargeObject() const
{
    return m_type == ValueType::LargeText || m_type == ValueType::Bytes;
}

void Field::requireColumn() const
{
    // Tested before the index, so a closed dataset is reported as closed whether or not its query
    // has the column.
    if (!m_dataset.isActive())
        throw DataError("field " + m_name + " cannot be used: its dataset is closed");
    if (m_index < 0)
        throw DataError("field " + m_name + " is not in the dataset's query");
}

const Value& Field::value() const
{
    requireColumn();
    return m_dataset.currentValue(m_index);
}

const Value& Field::oldValue() const
{
    requireColumn();
    return m_dataset.originalValue(m_index);
}

void Field::setValue(const Value& value)
{
    requireColumn();
    m_dataset.assign(*this, value);
}

bool Field::isModified() const
{
    requireColumn();
    return m_dataset.changedInEdit(m_index);
}

} // namespace norva::db
