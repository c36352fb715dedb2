#pragma once

#include <optional>
#include <string>

namespace norva::ecf {

// FORMA_TRIB_PER of 0010: one character per quarter, the closing's form of taxation for the
// quarters its months reach and "0" for the others. The layout takes four characters or none,
// so a closing without a form of taxation per period leaves the field empty.
std::string quarterTaxation(const std::optional<std::string>& periodTaxation, int firstMonth,
                            int lastMonth);

// MES_BAL_RED of 0010: one character per month, the basis of the monthly estimate for the
// months of the closing and "0" for the others. Only an annual computation has monthly
// estimates: none (`monthlyEstimate` empty) leaves the field empty. A month whose quarter is
// taxed other than on real profit ("R") or its estimate ("E") has none either: "0".
std::string monthlyEstimates(const std::optional<std::string>& monthlyEstimate,
                             const std::string& quarters, int firstMonth, int lastMonth);

// The closing's one-character code repeated `count` times, as the layouts of 2014 to 2016
// fill FORMA_TRIB_PER and MES_BAL_RED whatever months the closing covers; empty without one.
std::string repeatedCode(const std::optional<std::string>& column, int count);

} // namespace norva::ecf
