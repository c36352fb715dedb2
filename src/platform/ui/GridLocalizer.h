#pragma once

#include <QString>

namespace norva::ui {

// Loads the installation's translation of the grid's own texts, "traducaodevexpress.ini" in
// the folder of the running program, when there is one.
//
// The file is an INI file with one section per language, in the order the file lists them;
// the section's name is only a label (a locale id such as [1046], or a language name). Each
// line of a section is KEY=text, where KEY is one of GridTexts' keys (NoData, Count, Sum, Min,
// Max, Average, GroupByBox, SortAscending, SortDescending, ClearSorting, FilterAll,
// FilterBlanks, FilterNonBlanks, FilterCustom, Today, Clear; any case); unknown keys are
// skipped. Lines starting with ';' or '#' are comments; a text may be wrapped in double
// quotes. The file is read as UTF-8 (with or without BOM) or, when it is not valid UTF-8, as
// Windows-1252. Example:
//
//   [1033]
//   Count=Count
//   [1046]
//   NoData=<Nenhum registro>
//   Count=Registros
class GridLocalizer
{
public:
    static constexpr const char* fileName = "traducaodevexpress.ini";

    // Applies the texts of the language with `languageIndex` (counting from 0) of the file.
    // False, changing nothing, when the file is missing, unreadable or has no such language.
    static bool load(const QString& path, int languageIndex = 1);

    // load() of the file beside the running program, language 1 (the second the file
    // lists). A missing file is not an error.
    static bool loadFromApplicationFolder();
};

} // namespace norva::ui
