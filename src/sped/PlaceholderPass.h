#pragma once

#include "FileBeside.h"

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

// The file a generation writes before its totals are known: a new file beside the target,
// tagged "_BKP" (see createBeside).
CreatedFile createTemporary(const std::string& target);

// Copies the temporary file into a new file beside the target, tagged with the current date
// and time, replacing on each placeholder's line the first occurrence of its text, then moves
// that copy onto the target in one rename and removes the temporary file. Returns what went
// wrong when a step failed (null when none); the temporary file then stays as it was, and the
// target too.
std::exception_ptr fillPlaceholders(const std::string& temporary, const std::string& target,
                                    std::span<const Placeholder> placeholders);

} // namespace norva::sped
