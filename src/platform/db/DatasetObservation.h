#pragma once

#include <memory>

namespace norva::db {

class Dataset;
class DatasetObserver;

// An observer's attachment to a dataset, held by the observer: it detaches when the observer
// goes, and when the dataset goes first the observer is told once (datasetDestroyed) and the
// attachment is empty. Neither side needs to let go of the other by hand.
class DatasetObservation
{
public:
    DatasetObservation() = default;
    DatasetObservation(Dataset& dataset, DatasetObserver& observer);
    DatasetObservation(DatasetObservation&& other) noexcept;
    DatasetObservation& operator=(DatasetObservation&& other) noexcept;
    DatasetObservation(const DatasetObservation&) = delete;
    DatasetObservation& operator=(const DatasetObservation&) = delete;
    ~DatasetObservation();

    // The dataset observed; nullptr when none, or once it is gone.
    Dataset* dataset() const;
    void reset();

private:
    // Empty once the dataset is destroyed.
    std::weak_ptr<Dataset* const> m_dataset;
    DatasetObserver* m_observer = nullptr;
};

} // namespace norva::db
