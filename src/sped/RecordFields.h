#pragma once

#include <string_view>
#include <vector>

namespace norva::sped {

// The fields of a record's inner text (the line without its outer bars), split at every bar.
inline void splitBars(std::string_view inner, std::vector<std::string_view>& fields)
{
    fields.clear();
    std::size_t from = 0;
    for (;;) {
        const std::size_t bar = inner.find('|', from);
        if (bar == std::string_view::npos) {
            fields.push_back(inner.substr(from));
            return;
        }
        fields.push_back(inner.substr(from, bar - from));
        from = bar + 1;
    }
}

// The fields of a record line, register code first; none for a line that is no record.
inline void splitRecord(std::string_view text, std::vector<std::string_view>& fields)
{
    fields.clear();
    if (!text.starts_with('|'))
        return;
    std::string_view inner = text.substr(1);
    if (inner.ends_with('|'))
        inner.remove_suffix(1);
    splitBars(inner, fields);
}

} // namespace norva::sped
