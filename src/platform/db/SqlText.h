#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

namespace norva::db {

// A list as a server array literal for a statement's parameter: "{a,b,c}". The items are
// numbers, dates or codes, written as they are.
std::string sqlArray(const std::vector<std::string>& items);

template <std::integral Number> std::string sqlArray(const std::vector<Number>& numbers)
{
    std::vector<std::string> items;
    items.reserve(numbers.size());
    for (const Number n : numbers)
        items.push_back(std::to_string(n));
    return sqlArray(items);
}

// A statement's text with every `mark` in it replaced by `by`: the parts of a statement that
// differ between the tables it serves (a book's name, a column, a clause written by the code).
std::string replacedAll(std::string text, std::string_view mark, std::string_view by);

} // namespace norva::db
