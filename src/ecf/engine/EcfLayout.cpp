#include "ecf/EcfLayout.h"

#include <array>

namespace norva::ecf {

namespace {

constexpr std::array<std::string_view, 49> kOrder9900 = {
    "0000", "0001", "0010", "0020", "0021", "0030", "0035", "0930", "0990", "J001",
    "J050", "J051", "J100", "J990", "K001", "K030", "K155", "K156", "K355", "K356",
    "K915", "K935", "K990", "L001", "L030", "L100", "L200", "L210", "L300", "L990",
    "M001", "M010", "M030", "M300", "M305", "M310", "M312", "M350", "M355", "M360",
    "M362", "M990", "V001", "V990", "W001", "W990", "Y001", "Y990", "9001"};

} // namespace

const EcfLayout& EcfLayout::layout9()
{
    static const EcfLayout layout{"0009", kOrder9900, &sped::LayoutTables::ecfLayout9()};
    return layout;
}

} // namespace norva::ecf
