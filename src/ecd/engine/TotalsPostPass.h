#pragma once

#include <string>

namespace norva::ecd {

// What the placeholders of the opening term, the closing term and I990 become, and the file
// lines they stand on (from 1).
struct LineTotals
{
    long long totalLines = 0;
    long long blockILines = 0;
    long long lineI030 = 0;
    long long lineI990 = 0;
    long long lineJ900 = 0;
};

// The temporary name of a target: the first ".txt" of its file name becomes "_BKP.txt"
// ("_BKP.txt" is appended to a name without ".txt").
std::string temporaryName(const std::string& target);

// Copies the temporary file into a file named with the current date and time, filling in the
// placeholders, then moves that copy to the target and removes the temporary file. False when
// any step failed; the temporary file then stays as it was.
bool fillLineTotals(const std::string& temporary, const std::string& target,
                    const LineTotals& totals);

} // namespace norva::ecd
