/*
 * Keeps a dataset's rows in memory together with what is needed to write or undo the edits made to
 * them. Each row carries its current and its original values, and m_clock stamps it when it is
 * first changed; deleted rows move to m_deleted. changes lists the edits by stamp for the caller
 * to write, after which commit makes the current values the new originals, while revert goes back
 * to the old ones.
 */
#include "RecordCache.h"

#include <algorithm>

namespace norva::db {

void RecordCache::reset(std::vector<Record> rows, size_t columns)
{
    m_columns = columns;
    m_rows.clear();
    m_deleted.clear();
    m_clock = 0;
    m_rows.reserve(rows.size());
    for (auto& values : rows) {
        Row row;
        // The copy must come before the move on the next line, which empties values.
        row.original = values;
        row.values = std::move(values);
        row.position = static_cast<long long>(m_rows.size());
        m_rows.push_back(std::move(row));
    }
}

void RecordCache::addBlank(int row)
{
    Row blank;
    blank.values = Record(m_columns);
    blank.original = Record(m_columns);
    blank.status = UpdateStatus::Inserted;
    blank.blank = true;
    m_rows.insert(m_rows.begin() + row, std::move(blank));
}

void RecordCache::dropBlank(int row)
{
    m_rows.erase(m_rows.begin() + row);
}

void RecordCache::store(int row, Record values)
{
    Row& r = at(row);
    r.values = std::move(values);
    // Only the first change takes a stamp; storing the row again replaces its values but keeps its
    // place in changes.
    if (r.blank || r.status == UpdateStatus::Unmodified) {
        r.blank = false;
        if (r.status == UpdateStatus::Unmodified)
            r.status = UpdateStatus::Modified;
        r.changedAt = m_clock++;
    }
}

void RecordCache::remove(int row)
{
    Row r = std::move(at(row));
    m_rows.erase(m_rows.begin() + row);
    if (r.status == UpdateStatus::Inserted)
        return;
    // A row modified earlier keeps its first stamp, so its deletion is listed where the
    // modification would have been.
    if (r.changedAt < 0)
        r.changedAt = m_clock++;
    r.status = UpdateStatus::Deleted;
    m_deleted.push_back(std::move(r));
}

bool RecordCache::pending() const
{
    return !m_deleted.empty() || std::any_of(m_rows.begin(), m_rows.end(), [](const Row& r) {
        return !r.blank && r.status != UpdateStatus::Unmodified;
    });
}

std::vector<RecordCache::Change> RecordCache::changes() const
{
    // The result points into m_rows and m_deleted, so it must be used before the cache is next
    // altered.
    std::vector<const Row*> changed;
    for (const Row& r : m_rows)
        if (!r.blank && r.status != UpdateStatus::Unmodified)
            changed.push_back(&r);
    for (const Row& r : m_deleted)
        changed.push_back(&r);
    std::sort(changed.begin(), changed.end(),
              [](const Row* a, const Row* b) { return a->changedAt < b->changedAt; });
    std::vector<Change> out;
    out.reserve(changed.size());
    for (const Row* r : changed)
        out.push_back(Change{r->status, &r->values, &r->original});
    return out;
}

void RecordCache::commit()
{
    m_deleted.clear();
    m_clock = 0;
    long long position = 0;
    for (Row& r : m_rows) {
        // A blank row is still being filled in and stays a blank insert, though it takes a
        // position like the others.
        if (!r.blank) {
            r.original = r.values;
            r.status = UpdateStatus::Unmodified;
            r.changedAt = -1;
        }
        r.position = position++;
    }
}

void RecordCache::revert()
{
    std::erase_if(m_rows, [](const Row& r) { return r.status == UpdateStatus::Inserted; });
    for (Row& r : m_deleted)
        m_rows.push_back(std::move(r));
    m_deleted.clear();
    for (Row& r : m_rows) {
        r.values = r.original;
        r.status = UpdateStatus::Unmodified;
        r.changedAt = -1;
    }
    // Deleted rows were appended at the end; sorting by position puts them back where they were
    // read.
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const Row& a, const Row& b) { return a.position < b.position; });
    m_clock = 0;
}

} // namespace norva::db
