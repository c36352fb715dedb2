#include "BlockNine.h"

#include <algorithm>

namespace norva::sped {

namespace {

bool isBlockNineTotal(std::string_view reg)
{
    return reg == "9900" || reg == "9990" || reg == "9999";
}

bool listed(const std::vector<Register9900>& rows, std::string_view reg)
{
    return std::any_of(rows.begin(), rows.end(),
                       [&](const Register9900& row) { return row.reg == reg; });
}

} // namespace

std::vector<Register9900> list9900(const RecordWriter& writer,
                                   std::span<const std::string_view> order)
{
    std::vector<Register9900> rows;
    rows.reserve(order.size() + 3);
    for (const std::string_view reg : order) {
        if (isBlockNineTotal(reg) || listed(rows, reg))
            continue;
        if (const long long lines = writer.count(reg); lines > 0)
            rows.push_back({std::string(reg), lines});
    }
    // A register the order forgot still needs its row, or the file fails validation.
    for (const std::string& reg : writer.registers()) {
        if (!isBlockNineTotal(reg) && !listed(rows, reg))
            rows.push_back({reg, writer.count(reg)});
    }
    rows.push_back({"9900", static_cast<long long>(rows.size()) + 3});
    rows.push_back({"9990", 1});
    rows.push_back({"9999", 1});
    return rows;
}

} // namespace norva::sped
