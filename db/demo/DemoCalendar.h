#pragma once

#include <string>

namespace norva::demo {

// Civil dates as day numbers (days since 1970-01-01), enough for the demo's calendar work.
int dayNumber(int year, int month, int day);
void civilDate(int dayNumber, int& year, int& month, int& day);
std::string isoDate(int dayNumber);
// 0 = Monday ... 6 = Sunday
int weekday(int dayNumber);

} // namespace norva::demo
