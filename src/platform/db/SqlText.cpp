/*
 * Builds pieces of SQL text: array literals and filled-in templates.
 */
#include "SqlText.h"

namespace norva::db {

std::string sqlArray(const std::vector<std::string>& items)
{
    std::string text = "{";
    for (const auto& item : items)
        text += (text.size() > 1 ? "," : "") + item;
    return text + "}";
}

std::string replacedAll(std::string text, std::string_view mark, std::string_view by)
{
    // Searching resumes after the inserted text, so a mark inside `by` is not replaced again.
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size()))
        text.replace(at, mark.size(), by);
    return text;
}

} // namespace norva::db
