#pragma once

#include <exception>
#include <span>
#include <string>

namespace norva::sped {

// A total known only once the file is written: the record on file line `line` (from 1) was
// written with `text` where `value` goes.
struct Placeholder
{
    long long line = 0;
    std::string text;
    std::string value;
};

// The temporary name of a target: the first ".txt" of its file name becomes "_BKP.txt"
// ("_BKP.txt" is appended to a name without ".txt").
std::string temporaryName(const std::string& target);

// Copies the temporary file into a file named with the current date and time, replacing on
// each placeholder's line the first occurrence of its text, then moves that copy to the target
// and removes the temporary file. Returns what went wrong when a step failed (null when none);
// the temporary file then stays as it was, and the target too.
std::exception_ptr fillPlaceholders(const std::string& temporary, const std::string& target,
                                    std::span<const Placeholder> placeholders);

} // namespace norva::sped
