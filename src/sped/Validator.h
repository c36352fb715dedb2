#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace norva::sped {

struct Problem
{
    long long line = 0; // 1-based line of the file; 0 for the file as a whole
    std::string message;
    // A remark on how far the file was checked, not a fault of it (a layout known only by its
    // registers): a file with remarks alone is clean.
    bool remark = false;
};

// What one validation holds at most, so that no file, however broken or endless its lines,
// makes it grow without bound.
struct ValidationLimits
{
    // The longest line read whole: a J800 or J801 document is at most 30 MB, and one line of it
    // may be the whole document.
    std::size_t maxLineBytes = std::size_t{32} << 20;
    // Problems listed; those after it are counted, and the count closes the list.
    std::size_t maxProblems = 1000;
};

// Checks a SPED file against the official layout tables of its kind and layout (read from
// its register 0000 and the version it declares): known registers, field counts, hierarchy
// and block opening and closing, required fields, date and number formats, the 9900 counts,
// block and file totals, the line totals of I030 and J900, CR LF line ends, the code page
// (a UTF-8 file is told as such) and lines of a sane length. An ECD is also checked against
// the composition of its book form and the balance rules of its periods and entries
// (EcdBalances), an ECF against the balance rules of its block K (EcfBalances). Values of
// the file shown in a message have their control bytes escaped.
// Problems come in line order, in Portuguese like the rest of the product; when there are
// more than the limit, the last one says how many were left out. A list empty but for remarks
// means a clean file.
std::vector<Problem> validateFile(const std::string& path, const ValidationLimits& limits = {});

} // namespace norva::sped
