#pragma once

#include "RecordWriter.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace norva::sped {

struct Register9900
{
    std::string reg;
    long long count = 0;
};

// The rows of register 9900: every register of `order` that wrote a line, in that order, then
// 9900 (counting all 9900 rows, itself included), 9990 and 9999 with 1 each. A register that
// wrote lines but is missing from `order` gets its row after the listed ones, so the file
// still accounts for every line.
std::vector<Register9900> list9900(const RecordWriter& writer,
                                   std::span<const std::string_view> order);

} // namespace norva::sped
