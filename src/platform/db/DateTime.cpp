/*
 * Combines a Date with microseconds since midnight, and reads and writes the pair as text.
 * tryParse() takes the first ten characters as the date, then walks the time by position, and must
 * consume the whole text to succeed.
 */
#include "DateTime.h"

#include "DataError.h"

#include <cstdio>

namespace norva::db {

DateTime::DateTime(Date date, int hour, int minute, int second, int microsecond) : m_date(date)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        microsecond < 0 || microsecond > 999'999)
        throw DataError("there is no time " + std::to_string(hour) + ":" + std::to_string(minute) +
                        ":" + std::to_string(second));
    // The LL factors force 64-bit arithmetic, as a day's microseconds overflow an int. 12:30:45 is
    // 45045 seconds, stored as 45045000000.
    m_micros = ((hour * 60LL + minute) * 60LL + second) * 1'000'000LL + microsecond;
}

std::optional<DateTime> DateTime::tryParse(std::string_view text)
{
    if (text.size() < 10)
        return std::nullopt;
    auto date = Date::tryParse(text.substr(0, 10));
    if (!date)
        return std::nullopt;
    std::string_view rest = text.substr(10);
    if (rest.empty())
        return DateTime(*date);
    if (rest[0] != ' ' && rest[0] != 'T')
        return std::nullopt;
    rest.remove_prefix(1);
    int parts[3] = {0, 0, 0};
    int count = 0;
    size_t i = 0;
    // Each pass takes exactly two digits and goes on only after a colon, so "12:" fails for want
    // of digits. Hours alone are refused below; missing seconds stay 0.
    while (count < 3) {
        if (i + 2 > rest.size() || rest[i] < '0' || rest[i] > '9' || rest[i + 1] < '0' ||
            rest[i + 1] > '9')
            return std::nullopt;
        parts[count++] = (rest[i] - '0') * 10 + (rest[i + 1] - '0');
        i += 2;
        if (i < rest.size() && rest[i] == ':' && count < 3)
            ++i;
        else
            break;
    }
    if (count < 2)
        return std::nullopt;
    int micros = 0;
    if (count == 3 && i < rest.size() && rest[i] == '.') {
        // The first digit is worth 100000 microseconds, so ".5" gives 500000. After six digits the
        // scale is 0, and further digits are accepted but cut off, not rounded.
        int scale = 100'000;
        for (++i; i < rest.size() && rest[i] >= '0' && rest[i] <= '9'; ++i, scale /= 10)
            micros += (rest[i] - '0') * scale;
    }
    if (i != rest.size() || parts[0] > 23 || parts[1] > 59 || parts[2] > 59)
        return std::nullopt;
    return DateTime(*date, parts[0], parts[1], parts[2], micros);
}

DateTime DateTime::parse(std::string_view text)
{
    if (auto d = tryParse(text))
        return *d;
    throw DataError("'" + std::string(text) + "' is not a date and time");
}

std::string DateTime::toIso() const
{
    char text[40];
    std::snprintf(text, sizeof text, "%s %02d:%02d:%02d", m_date.toIso().c_str(), hour(), minute(),
                  second());
    std::string out = text;
    if (int fraction = microsecond()) {
        char digits[16];
        std::snprintf(digits, sizeof digits, ".%06d", fraction);
        out += digits;
        // The fraction is not zero here, so a nonzero digit stops the loop before the point:
        // ".250000" becomes ".25".
        while (out.back() == '0')
            out.pop_back();
    }
    return out;
}

} // namespace norva::db
