/*
 * Keeps the grid's own texts in one array for the whole program, with a constant table of keys and
 * built-in texts beside it. text and setText go straight to a slot by the enumerator's value,
 * while fromKey searches the table by name. A change is seen by later calls of text, but nothing
 * here tells open grids about it.
 */
#include "GridTexts.h"

#include <array>

namespace norva::ui {

namespace {

struct Entry
{
    GridText id;
    const char* key;
    const char* builtIn;
};

// The order must be that of the GridText enum, because indexOf uses the enumerator's value as the
// position: Sum is 2 and stands at entries[2]. An entry out of place would give text() and key()
// the wrong row.
constexpr std::array entries{
    Entry{GridText::NoData, "NoData", "<No data to display>"},
    Entry{GridText::Count, "Count", "Count"},
    Entry{GridText::Sum, "Sum", "Sum"},
    Entry{GridText::Min, "Min", "Min"},
    Entry{GridText::Max, "Max", "Max"},
    Entry{GridText::Average, "Average", "Average"},
    Entry{GridText::GroupByBox, "GroupByBox", "Drag a column header here to group by that column"},
    Entry{GridText::SortAscending, "SortAscending", "Sort Ascending"},
    Entry{GridText::SortDescending, "SortDescending", "Sort Descending"},
    Entry{GridText::ClearSorting, "ClearSorting", "Clear Sorting"},
    Entry{GridText::FilterAll, "FilterAll", "(All)"},
    Entry{GridText::FilterBlanks, "FilterBlanks", "(Blanks)"},
    Entry{GridText::FilterNonBlanks, "FilterNonBlanks", "(NonBlanks)"},
    Entry{GridText::FilterCustom, "FilterCustom", "(Custom...)"},
    Entry{GridText::Today, "Today", "Today"},
    Entry{GridText::Clear, "Clear", "Clear"},
};

// The array is filled with the built-in texts on the first call, so text() works even if no
// translation was ever loaded. It returns a reference, through which setText and reset write.
std::array<QString, entries.size()>& current()
{
    static std::array<QString, entries.size()> texts = [] {
        std::array<QString, entries.size()> builtIn;
        for (std::size_t i = 0; i < entries.size(); ++i)
            builtIn[i] = QString::fromUtf8(entries[i].builtIn);
        return builtIn;
    }();
    return texts;
}

// Valid for the declared enumerators only; the array accesses that use the result do not check it.
std::size_t indexOf(GridText id)
{
    return static_cast<std::size_t>(id);
}

} // namespace

QString GridTexts::text(GridText id)
{
    return current()[indexOf(id)];
}

void GridTexts::setText(GridText id, const QString& text)
{
    current()[indexOf(id)] = text;
}

void GridTexts::reset()
{
    for (std::size_t i = 0; i < entries.size(); ++i)
        current()[i] = QString::fromUtf8(entries[i].builtIn);
}

QString GridTexts::key(GridText id)
{
    return QString::fromLatin1(entries[indexOf(id)].key);
}

std::optional<GridText> GridTexts::fromKey(const QString& key)
{
    // Goes by the id stored in the entry, not by its position; a key that matches none gives
    // nullopt.
    for (const auto& entry : entries)
        if (key.compare(QLatin1String(entry.key), Qt::CaseInsensitive) == 0)
            return entry.id;
    return std::nullopt;
}

} // namespace norva::ui
