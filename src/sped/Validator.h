#pragma once

#include <string>
#include <vector>

namespace norva::sped {

struct Problem
{
    long long line = 0; // 1-based line of the file; 0 for the file as a whole
    std::string message;
};

// Checks a SPED file against the official layout tables of its kind and layout (read from
// its register 0000 and the version it declares): known registers, field counts, hierarchy
// and block opening and closing, required fields, date and number formats, the 9900 counts,
// block and file totals, the line totals of I030 and J900, CR LF line ends and the code page.
// Problems come in line order, in Portuguese like the rest of the product; a long list stops
// after a thousand. An empty list means a clean file.
std::vector<Problem> validateFile(const std::string& path);

} // namespace norva::sped
