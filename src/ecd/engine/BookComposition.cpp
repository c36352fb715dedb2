#include "BookComposition.h"

#include <utility>

namespace norva::ecd {

namespace {

// The registers each book form may not hold; a single letter stands for the whole block, its
// opening and closing included (the block is left out, not written empty). The auxiliary
// books (A, Z) carry neither recovered data, statements nor consolidation; the daily balance
// sheets (B) no journal and no histories; the daily balance sheets (I300) and the auxiliary
// ledger (I500) belong to their own forms only.
constexpr std::pair<char, std::string_view> kForbidden[] = {
    {'G', "I012 I015 I300 I310 I500 I510 I550 I555"},
    {'R', "I300 I310 I500 I510 I550 I555"},
    {'A', "0035 C I052 I053 I157 I300 I310 I350 I355 I500 I510 I550 I555 "
          "J005 J100 J150 J210 J215 J800 K"},
    {'B', "0150 0180 I075 I200 I250 I500 I510 I550 I555"},
    {'Z', "0035 C I020 I052 I053 I157 I200 I250 I300 I310 I350 I355 "
          "J005 J100 J150 J210 J215 J800 K"},
};

bool names(std::string_view entry, std::string_view reg)
{
    return entry.size() == 1 ? !reg.empty() && reg.front() == entry.front() : entry == reg;
}

} // namespace

bool bookFormAllows(char form, std::string_view reg)
{
    for (const auto& [forbiddenTo, registers] : kForbidden) {
        if (forbiddenTo != form)
            continue;
        for (std::size_t at = 0; at < registers.size();) {
            std::size_t end = registers.find(' ', at);
            if (end == std::string_view::npos)
                end = registers.size();
            if (names(registers.substr(at, end - at), reg))
                return false;
            at = end + 1;
        }
    }
    return true;
}

} // namespace norva::ecd
