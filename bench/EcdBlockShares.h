// Where the time of one ECD generation goes: the generation is run in this process with a
// progress sink that notes the time of every report, and each stretch between two reports is
// put down to the group of registers of the next line the file got after the first of them
// (a stretch that wrote nothing prepared the lines that follow it).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace norva::bench {

struct BlockShares
{
    double seconds = 0; // the whole generation, the file's totals and keeping included
    // Each group of registers with its seconds, in the file's order; the last stretch,
    // after the last report (the totals written into the file), is "totals".
    std::vector<std::pair<std::string, double>> groups;
};

// The ECD of `closing` written to `file` as the command line writes it, in layout `layout` (0:
// the layout of the closing's period), with the books' natures given (1 to 12).
BlockShares ecdBlockShares(const std::string& url, long long closing, int layout,
                           const std::vector<int>& natures, const std::string& file);

// "0 4 %, I050/I051 30 %, ..." for a report line.
std::string sharesText(const BlockShares& shares);

} // namespace norva::bench
