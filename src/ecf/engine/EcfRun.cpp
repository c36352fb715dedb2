/*
 * Writes a block's opening and closing lines and builds the shared query parameters, whose order
 * must match the CommonParam numbers behind each "$n".
 */
#include "EcfRun.h"

#include <array>

namespace norva::ecf {

std::string placeholder(CommonParam parameter)
{
    return "$" + std::to_string(static_cast<int>(parameter));
}

void EcfRun::openBlock(char block, bool hasData)
{
    const std::string reg = std::string(1, block) + "001";
    rows(reg).writeTexts(std::array<std::string_view, 1>{hasData ? "0" : "1"});
}

void EcfRun::closeBlock(char block)
{
    const std::string reg = std::string(1, block) + "990";
    // Adds one for the X990 line itself, still unwritten here.
    const std::string lines = std::to_string(out.blockCount(block) + 1);
    rows(reg).writeTexts(std::array<std::string_view, 1>{lines});
}

std::vector<db::Param> EcfRun::commonParams(CommonParam last) const
{
    std::vector<db::Param> params = {std::to_string(company), initialIso, finalIso, branches,
                                     std::to_string(closingId)};
    // A last of FinalDate, 3, keeps the company and both dates.
    params.resize(static_cast<std::size_t>(last));
    return params;
}

} // namespace norva::ecf
