#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <variant>

namespace norva::sheet {

// An exact decimal as text ("-1234.56"), the way the database hands amounts over. It only
// becomes a binary number where the file needs one, when the cell is written.
class Decimal
{
public:
    // Accepts an optional sign, digits and an optional fraction; throws std::invalid_argument
    // for anything else.
    explicit Decimal(std::string text);

    const std::string& text() const { return m_text; }
    double toDouble() const;

private:
    std::string m_text;
};

struct DateTime
{
    std::chrono::year_month_day date;
    std::chrono::seconds timeOfDay{0};
};

// Empty cell, text (UTF-8), number, integer, date, date and time, or exact decimal.
using Cell = std::variant<std::monostate, std::string, double, std::int64_t,
                          std::chrono::year_month_day, DateTime, Decimal>;

// Day count since 30/12/1899 with the time as a fraction of a day, the serial number both
// spreadsheet formats store dates as.
double serialDate(std::chrono::year_month_day date);
double serialDate(const DateTime& dateTime);

} // namespace norva::sheet
