// The quarter and month strings of the taxation parameters (0010).
#include "ecf/engine/EcfText.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

using norva::ecf::monthlyEstimates;
using norva::ecf::quarterTaxation;

namespace {

struct PeriodCase
{
    std::optional<std::string> periodTaxation;  // ECF_FORMA_TRIB_PER
    std::optional<std::string> monthlyEstimate; // ECF_MES_BAL_RED of an annual computation
    int firstMonth;
    int lastMonth;
    std::string quarters;
    std::string months;
};

TEST(EcfText, QuartersAndMonthsFollowThePeriodAndTheFormOfTaxation)
{
    const PeriodCase cases[] = {
        {"R", "B", 1, 12, "RRRR", "BBBBBBBBBBBB"},
        {"R", "E", 7, 12, "00RR", "000000EEEEEE"},
        {"E", "B", 1, 6, "EE00", "BBBBBB000000"},
        // A period starting inside a quarter reaches that quarter.
        {"R", "E", 5, 12, "0RRR", "0000EEEEEEEE"},
        {"P", std::nullopt, 7, 12, "00PP", ""},
        // Only real profit, or its estimate, has monthly estimates.
        {"P", "E", 1, 12, "PPPP", "000000000000"},
        {"A", "B", 4, 9, "0AA0", "000000000000"},
        // Without a form per period the layout wants no characters at all.
        {std::nullopt, std::nullopt, 1, 12, "", ""},
        {std::nullopt, std::nullopt, 7, 12, "", ""},
        {" ", "E", 1, 12, "", "EEEEEEEEEEEE"},
    };
    for (const auto& c : cases) {
        const std::string quarters = quarterTaxation(c.periodTaxation, c.firstMonth, c.lastMonth);
        EXPECT_EQ(quarters, c.quarters) << c.periodTaxation.value_or("null") << " " << c.firstMonth;
        EXPECT_EQ(monthlyEstimates(c.monthlyEstimate, quarters, c.firstMonth, c.lastMonth),
                  c.months)
            << c.periodTaxation.value_or("null") << " " << c.firstMonth;
    }
}

} // namespace
