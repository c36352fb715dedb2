#pragma once

#include <QString>
#include <optional>

namespace norva::ui {

// The grid's own texts (not the screens'): its empty-view text, footer summaries, group
// panel, sorting and filter entries. They start as the grid's built-in English texts and are
// replaced by the grid translation file of the installation (GridLocalizer).
enum class GridText
{
    NoData,
    Count,
    Sum,
    Min,
    Max,
    Average,
    GroupByBox,
    SortAscending,
    SortDescending,
    ClearSorting,
    FilterAll,
    FilterBlanks,
    FilterNonBlanks,
    FilterCustom,
    Today,
    Clear,
};

class GridTexts
{
public:
    static QString text(GridText id);
    static void setText(GridText id, const QString& text);
    // Back to the built-in texts.
    static void reset();

    // The key of a text in the translation file ("NoData", "Count", ...) and back; keys are
    // matched without regard to case.
    static QString key(GridText id);
    static std::optional<GridText> fromKey(const QString& key);
};

} // namespace norva::ui
