/*
 * Describes the nine layouts of the file, numbered 1 to 9 with the version texts 0001 to 0009.
 * make derives from the number alone what differs between them, and byNumber keeps the results in
 * one table that byVersion and layout9 also go through, so that equal requests get the same
 * object.
 */
#include "ecf/EcfLayout.h"

#include <array>
#include <stdexcept>

namespace norva::ecf {

namespace {

// One order serves all nine layouts, so it also names records that some of them leave out, such as
// those of block M in layouts 1 to 5.
constexpr std::array<std::string_view, 49> kOrder9900 = {
    "0000", "0001", "0010", "0020", "0021", "0030", "0035", "0930", "0990", "J001",
    "J050", "J051", "J100", "J990", "K001", "K030", "K155", "K156", "K355", "K356",
    "K915", "K935", "K990", "L001", "L030", "L100", "L200", "L210", "L300", "L990",
    "M001", "M010", "M030", "M300", "M305", "M310", "M312", "M350", "M355", "M360",
    "M362", "M990", "V001", "V990", "W001", "W990", "Y001", "Y990", "9001"};

constexpr std::array<std::string_view, 9> kVersions = {"0001", "0002", "0003", "0004", "0005",
                                                       "0006", "0007", "0008", "0009"};

// The number must be from 1 to 9, since it indexes kVersions: 6 gives version 0006 and a block M
// with the LALUR alone.
EcfLayout make(int number)
{
    EcfLayout layout;
    layout.number = number;
    layout.version = kVersions[static_cast<std::size_t>(number - 1)];
    layout.order9900 = kOrder9900;
    layout.tables = sped::LayoutTables::ecfByVersion(layout.version);
    if (!layout.tables)
        throw std::logic_error("ECF layout without tables");
    using PC = EcfLayout::PeriodCharacters;
    using PL = EcfLayout::PeriodList;
    layout.periodCharacters = number <= 3   ? PC::Repeated
                              : number == 4 ? PC::UpToLastMonth
                                            : PC::Covered;
    layout.periodList = number <= 3 ? PL::WholeYear : number == 4 ? PL::UpToLastMonth : PL::Covered;
    layout.blockM = number <= 5   ? EcfLayout::BlockM::None
                    : number == 6 ? EcfLayout::BlockM::Lalur
                                  : EcfLayout::BlockM::LalurLacs;
    return layout;
}

} // namespace

const EcfLayout* EcfLayout::byNumber(int number)
{
    // The first call builds all nine, whatever number is asked for, and later calls hand out
    // pointers into the same table.
    static const std::array<EcfLayout, 9> layouts = {make(1), make(2), make(3), make(4), make(5),
                                                     make(6), make(7), make(8), make(9)};
    if (number < 1 || number > 9)
        return nullptr;
    return &layouts[static_cast<std::size_t>(number - 1)];
}

const EcfLayout* EcfLayout::byVersion(std::string_view version)
{
    for (std::size_t i = 0; i < kVersions.size(); ++i) {
        // The text must match in full: 0007 gives layout 7, while 7 gives none.
        if (kVersions[i] == version)
            return byNumber(static_cast<int>(i) + 1);
    }
    return nullptr;
}

const EcfLayout& EcfLayout::layout9()
{
    return *byNumber(9);
}

} // namespace norva::ecf
