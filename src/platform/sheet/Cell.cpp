#include "Cell.h"

#include <charconv>
#include <stdexcept>

namespace norva::sheet {

namespace {

bool isDecimalText(const std::string& text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    std::size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    // At least one digit is required: "5." and ".5" pass, while "-" and "." do not.
    return digits > 0;
}

} // namespace

Decimal::Decimal(std::string text) : m_text(std::move(text))
{
    if (!isDecimalText(m_text))
        throw std::invalid_argument("not a decimal number: \"" + m_text + "\"");
}

double Decimal::toDouble() const
{
    // from_chars rejects a leading '+', and rounds to the nearest double like the file
    // formats expect.
    const char* begin = m_text.data();
    const char* end = begin + m_text.size();
    if (*begin == '+')
        ++begin;
    double value = 0;
    std::from_chars(begin, end, value);
    return value;
}

double serialDate(std::chrono::year_month_day date)
{
    using namespace std::chrono;
    // Excel counts a 29 February 1900 that never existed. Starting two days before 1 January 1900
    // makes the numbers agree from 1 March 1900, day 61, on.
    constexpr year_month_day epoch{year{1899}, month{12}, day{30}};
    return static_cast<double>((sys_days{date} - sys_days{epoch}).count());
}

double serialDate(const DateTime& dateTime)
{
    return serialDate(dateTime.date) + static_cast<double>(dateTime.timeOfDay.count()) / 86400.0;
}

} // namespace norva::sheet
