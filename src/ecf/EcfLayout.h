#pragma once

#include "sped/LayoutTables.h"

#include <span>
#include <string_view>

namespace norva::ecf {

// What differs from one ECF layout to the next. The engine writes every layout; a layout is
// this data, read where the records differ.
struct EcfLayout
{
    std::string_view version;                    // COD_VER of 0000: "0009"
    std::span<const std::string_view> order9900; // registers in the order of block 9
    const sped::LayoutTables* tables;            // the official registers and their fields

    static const EcfLayout& layout9();
};

} // namespace norva::ecf
