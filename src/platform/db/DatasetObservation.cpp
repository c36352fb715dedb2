/*
 * Ties an observer's registration to a movable handle through a weak pointer, so a dataset
 * destroyed first leaves nothing to call.
 */
#include "DatasetObservation.h"

#include "Dataset.h"

#include <utility>

namespace norva::db {

DatasetObservation::DatasetObservation(Dataset& dataset, DatasetObserver& observer)
    : m_dataset(dataset.m_alive), m_observer(&observer)
{
    dataset.addObserver(observer);
}

// Moving empties the source's weak pointer as well, so its later reset() finds no dataset and
// never dereferences the null observer.
DatasetObservation::DatasetObservation(DatasetObservation&& other) noexcept
    : m_dataset(std::move(other.m_dataset)), m_observer(std::exchange(other.m_observer, nullptr))
{
}

DatasetObservation& DatasetObservation::operator=(DatasetObservation&& other) noexcept
{
    if (this != &other) {
        // Detaches from the current dataset first; overwriting the members would leave that
        // registration behind with nobody to remove it.
        reset();
        m_dataset = std::move(other.m_dataset);
        m_observer = std::exchange(other.m_observer, nullptr);
    }
    return *this;
}

DatasetObservation::~DatasetObservation()
{
    reset();
}

Dataset* DatasetObservation::dataset() const
{
    const auto alive = m_dataset.lock();
    return alive ? *alive : nullptr;
}

void DatasetObservation::reset()
{
    if (Dataset* observed = dataset())
        observed->removeObserver(*m_observer);
    m_dataset.reset();
    m_observer = nullptr;
}

} // namespace norva::db
