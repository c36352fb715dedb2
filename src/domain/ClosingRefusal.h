#pragma once

#include <string>

namespace norva::domain {

// Why a closing may not be saved or deleted as it is.
enum class ClosingRefusalReason
{
    MonthlyEstimateMissing,             // annual assessment without the monthly estimate form
    MonthlyEstimateWithQuarterly,       // quarterly assessment with a monthly estimate form
    MonthlyEstimateMustBeOutside,       // annual, taxed other than real profit: "0" required
    MonthlyEstimateInvalid,             // annual, real profit: "0", "E" or "B" required
    NoLegalResponsible,                 // neither signatory is the legal responsible
    AccountantWithoutRegistration,      // a signatory qualified as accountant lacks CRC data
    TermResponsibleUnqualified,         // substitute ECD: the term's responsible has no code
    TermResponsibleWithoutRegistration, // substitute ECD: responsible 910 lacks CRC data
    SubstitutionReasonMissing,          // substitute ECD of layout 7.00 without its reason
    SpecialRegimeMissing,               // qualified for special regimes, none of them chosen
    OpenEarlierPeriod,                  // closing while an earlier period is open
    ClosedLaterPeriod,                  // reopening while a later period is closed
    ClosedNotDeletable,                 // deleting a closed closing
};

// A refusal and the column whose control the user is taken to (empty: none).
struct ClosingRefusal
{
    ClosingRefusalReason reason;
    std::string column;

    friend bool operator==(const ClosingRefusal&, const ClosingRefusal&) = default;
};

} // namespace norva::domain
