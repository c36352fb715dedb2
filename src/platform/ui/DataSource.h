#pragma once

#include "platform/db/DatasetObservation.h"
#include "platform/db/DatasetState.h"

#include <QObject>
#include <memory>
#include <string_view>
#include <vector>

namespace norva::db {
class Dataset;
class Field;
} // namespace norva::db

// dataChanged carries the field through queued connections and signal spies.
Q_DECLARE_OPAQUE_POINTER(const norva::db::Field*)
Q_DECLARE_METATYPE(const norva::db::Field*)

namespace norva::ui {

class DataLink;

// Binds data-aware controls to a dataset: tells them, as Qt signals, what the dataset tells
// its observers, and starts an edit when the user types (autoEdit). Disabled, or without an
// open dataset, the controls show nothing and refuse typing.
class DataSource : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(bool autoEdit READ autoEdit WRITE setAutoEdit)

public:
    explicit DataSource(QObject* parent = nullptr);
    explicit DataSource(db::Dataset* dataset, QObject* parent = nullptr);
    ~DataSource() override;

    // Observes the dataset until another is set or it goes away.
    void setDataset(db::Dataset* dataset);
    db::Dataset* dataset() const { return m_observation.dataset(); }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool autoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool autoEdit) { m_autoEdit = autoEdit; }

    // The dataset's state; Inactive without a dataset or while disabled.
    db::DatasetState state() const;
    bool isActive() const { return state() != db::DatasetState::Inactive; }
    bool isEditing() const;
    // The dataset's field of that name (any case), or nullptr when there is none.
    db::Field* findField(std::string_view name) const;

    // Before the user's text is stored: puts the dataset in edit state when it browses and
    // autoEdit is on. True when the current record may now be changed.
    bool edit();

    // Writes what every bound control holds and has not yet stored (the focused field, as a
    // form does before saving). The first refusal propagates.
    void updateRecord();

    // Controls register themselves; the source never owns them.
    void addLink(DataLink* link);
    void removeLink(DataLink* link);

signals:
    // The dataset's state changed (inactive, browse, edit, insert), or the source was
    // enabled, disabled or given another dataset.
    void stateChanged();
    // The field took a new value; nullptr: any field may differ (another record, a
    // refresh, a post or cancel).
    void dataChanged(const norva::db::Field* field);
    // The dataset's current record is another.
    void currentChanged();

private:
    // The dataset's observer: its calls share the signals' names, hence an object of its own.
    class Observer;
    friend class Observer;
    void datasetGone();

    std::unique_ptr<Observer> m_observer;
    db::DatasetObservation m_observation;
    bool m_enabled = true;
    bool m_autoEdit = true;
    std::vector<DataLink*> m_links;
};

} // namespace norva::ui
