#pragma once

namespace norva::ui {

// What a data-aware control offers its data source: writing what the user typed and has not
// yet stored. DataSource::updateRecord asks every control bound to it, as a save does.
class DataLink
{
public:
    virtual ~DataLink() = default;

    // Stores the pending text in the field (starting an edit when the source allows it);
    // a refusal throws, the control keeping its text. Nothing pending: nothing happens.
    virtual void updateRecord() = 0;
    virtual bool isModified() const = 0;

protected:
    DataLink() = default;
    DataLink(const DataLink&) = default;
    DataLink& operator=(const DataLink&) = default;
};

} // namespace norva::ui
