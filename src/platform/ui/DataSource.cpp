#include "DataSource.h"

#include "DataLink.h"
#include "platform/db/Dataset.h"

#include <algorithm>

namespace norva::ui {

class DataSource::Observer : public db::DatasetObserver
{
public:
    explicit Observer(DataSource& source) : m_source(source) {}

    void datasetReset() override { emit m_source.dataChanged(nullptr); }
    void stateChanged() override { emit m_source.stateChanged(); }
    void currentChanged() override
    {
        emit m_source.currentChanged();
        emit m_source.dataChanged(nullptr);
    }
    // A post or cancel tells the record changed once it browses again; while the record is
    // being changed each field tells its own change (fieldChanged), and a second, general
    // notice would wipe the text of controls the user is still typing in.
    void rowChanged(int row) override
    {
        db::Dataset* dataset = m_source.dataset();
        if (dataset && row == dataset->recNo() && dataset->state() == db::DatasetState::Browse)
            emit m_source.dataChanged(nullptr);
    }
    void fieldChanged(const db::Field& field) override { emit m_source.dataChanged(&field); }
    // Typing still in a control reaches the record before it is posted or left.
    void leavingRecord() override { m_source.updateRecord(); }
    void datasetDestroyed() override { m_source.datasetGone(); }

private:
    DataSource& m_source;
};

DataSource::DataSource(QObject* parent)
    : QObject(parent), m_observer(std::make_unique<Observer>(*this))
{
}

DataSource::DataSource(db::Dataset* dataset, QObject* parent) : DataSource(parent)
{
    setDataset(dataset);
}

DataSource::~DataSource() = default;

void DataSource::setDataset(db::Dataset* dataset)
{
    if (dataset == this->dataset())
        return;
    m_observation = dataset ? dataset->observe(*m_observer) : db::DatasetObservation();
    emit stateChanged();
    emit dataChanged(nullptr);
}

void DataSource::datasetGone()
{
    // Told later, and only while this source lives: a dataset goes with the screen that owns
    // it, whose handlers must not hear of it half destroyed.
    QMetaObject::invokeMethod(
        this,
        [this] {
            emit stateChanged();
            emit dataChanged(nullptr);
        },
        Qt::QueuedConnection);
}

void DataSource::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit stateChanged();
    emit dataChanged(nullptr);
}

db::DatasetState DataSource::state() const
{
    const db::Dataset* observed = dataset();
    if (!observed || !m_enabled)
        return db::DatasetState::Inactive;
    return observed->state();
}

bool DataSource::isEditing() const
{
    const db::DatasetState s = state();
    return s == db::DatasetState::Edit || s == db::DatasetState::Insert;
}

db::Field* DataSource::findField(std::string_view name) const
{
    const db::Dataset* observed = dataset();
    if (!observed || name.empty())
        return nullptr;
    return observed->findField(name);
}

bool DataSource::edit()
{
    if (isEditing())
        return true;
    db::Dataset* observed = dataset();
    if (state() != db::DatasetState::Browse || !m_autoEdit || observed->isReadOnly())
        return false;
    if (observed->isEmpty())
        observed->append(); // typing into an empty dataset makes its first record
    else
        observed->edit();
    return isEditing();
}

void DataSource::updateRecord()
{
    // A copy: a control's write may end in a handler that binds or unbinds controls.
    for (DataLink* link : std::vector<DataLink*>(m_links))
        if (std::find(m_links.begin(), m_links.end(), link) != m_links.end() && link->isModified())
            link->updateRecord();
}

void DataSource::addLink(DataLink* link)
{
    if (std::find(m_links.begin(), m_links.end(), link) == m_links.end())
        m_links.push_back(link);
}

void DataSource::removeLink(DataLink* link)
{
    std::erase(m_links, link);
}

} // namespace norva::ui
