#pragma once

namespace norva::db {

class Field;

// What views of a dataset (data sources, grid models) are told, after the fact but for
// leavingRecord. Rows are
// record numbers from 0; the record being inserted is a row from insert() on.
class DatasetObserver
{
public:
    virtual ~DatasetObserver() = default;

    // Opened, closed, refreshed or its cached updates cancelled: every row may differ.
    virtual void datasetReset() {}
    virtual void stateChanged() {}
    virtual void currentChanged() {}
    virtual void rowInserted(int /*row*/) {}
    virtual void rowRemoved(int /*row*/) {}
    virtual void rowChanged(int /*row*/) {}
    // The record being edited is about to be posted or left: a view that holds typing not yet
    // stored writes it now (it may throw to refuse, stopping the post or the move).
    virtual void leavingRecord() {}
    // A field of the current record took a new value in edit or insert state.
    virtual void fieldChanged(const Field& /*field*/) {}
    // The dataset is going away; drop every pointer to it and its fields.
    virtual void datasetDestroyed() {}
};

} // namespace norva::db
