#include "DateText.h"

#include <stdexcept>

namespace norva::sped {

namespace {

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

void appendPadded(std::string& out, int value, int width)
{
    char digits[4];
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(digits, static_cast<std::size_t>(width));
}

int number(std::string_view text)
{
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::string dateText(int year, int month, int day)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, month))
        throw std::invalid_argument("data inexistente: " + std::to_string(year) + "-" +
                                    std::to_string(month) + "-" + std::to_string(day));
    std::string text;
    text.reserve(8);
    appendPadded(text, day, 2);
    appendPadded(text, month, 2);
    appendPadded(text, year, 4);
    return text;
}

std::string dateTextFromIso(std::string_view iso)
{
    if (iso.empty())
        return {};
    // A timestamp's text is accepted too: its date part is what the file takes.
    const bool shapeOk = iso.size() >= 10 && iso[4] == '-' && iso[7] == '-' &&
                         (iso.size() == 10 || iso[10] == ' ' || iso[10] == 'T') &&
                         !iso.ends_with(" BC");
    const int year = shapeOk ? number(iso.substr(0, 4)) : -1;
    const int month = shapeOk ? number(iso.substr(5, 2)) : -1;
    const int day = shapeOk ? number(iso.substr(8, 2)) : -1;
    if (year < 0 || month < 0 || day < 0)
        throw std::invalid_argument("não é uma data AAAA-MM-DD: \"" + std::string(iso) + "\"");
    return dateText(year, month, day);
}

} // namespace norva::sped
