#pragma once

#include "platform/db/Date.h"

#include <span>
#include <string>
#include <string_view>

namespace norva::ecd {

// What differs from one ECD layout to the next. The engine writes every layout; a layout is
// this data, read where the records differ.
struct EcdLayout
{
    std::string_view version;                    // COD_VER_LC of I010
    db::Date earliestDate;                       // a period reaching before it is refused
    std::string_view periodWarning;              // the warning of that refusal
    std::span<const std::string_view> order9900; // registers in the order of block 9

    static const EcdLayout& layout9();
};

} // namespace norva::ecd
