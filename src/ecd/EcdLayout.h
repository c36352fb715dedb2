#pragma once

#include "platform/db/Date.h"
#include "sped/LayoutTables.h"

#include <span>
#include <string>
#include <string_view>

namespace norva::ecd {

// What differs from one ECD layout to the next. The engine writes every layout; a layout is
// this data, read where the records differ. Every layout's values are set side by side in
// EcdLayout.cpp.
struct EcdLayout
{
    // How 0000 states the period's end and the special situation.
    enum class Opening
    {
        // From the company and the asked period rather than the closing record:
        Company,          // ten fields, no special situation ("0")
        CompanyAsAsked,   // and the finality, hash, type and SCP code asked for
        ClosingEnd,       // the closing's final date, no special situation, not consolidated
        SpecialEndOrNull, // the special situation's date unless the code is 0 (null included)
        SpecialEnd,       // the special situation's date when the code is neither 0 nor null
    };
    // Which accounts the chart (I050) holds besides those with data of the period.
    enum class Chart
    {
        WithData,                  // only the accounts with data, as stored
        WithConsolidatedAndNamed,  // and consolidated, named and parent accounts
        WithExtemporaneousEntries, // and the accounts of the closing's extemporaneous entries
    };
    // When an analytic account gets its grouping line (I052).
    enum class Grouping
    {
        ClosingEntryOrBalanceSheet, // result accounts of a closing entry; balance-sheet ones
                                    // flagged so and with a closing balance
        ResultOrBalance,            // result accounts; others with an opening or closing balance
    };
    // The balance sheet of the closings (J100).
    enum class BalanceSheet
    {
        FlaggedAccounts, // accounts flagged as balance sheet, closing value then opening one
        AllGroups,       // every group, in the fields of the aggregation tree
        BalanceGroups,   // groups 1 to 3, in the fields of the aggregation tree
    };
    // The result statement of the closings (J150).
    enum class ResultStatement
    {
        ClosingEntryAccounts, // the accounts of the closing entry, their value before it
        FinalBalances,        // every result line with its final balance
        InitialAndFinal,      // numbered lines with the initial and final balances
    };
    // Whose qualification description the signatories (J930) are joined to.
    enum class Signatories
    {
        FiscalYear,         // the accountant and the director of the fiscal year's set-up
        ByCode,             // everyone's by the qualification code
        AccountantByRecord, // the accountant's by the stored qualification, the others by code
        ByRecord,           // everyone's by the stored qualification
    };

    // Whose accountant's name must be set in the fiscal year's set-up before writing.
    enum class AccountantCheck
    {
        None,
        SummaryBooks, // only for the summary books (forms R and B)
        Always,       // the set-up of the period must exist and name the accountant
    };

    int number;                                  // the layout's number: 1 and 3 to 9
    std::string_view version;                    // COD_VER_LC of I010
    db::Date earliestDate;                       // a period reaching before it is refused
    std::span<const std::string_view> order9900; // registers in the order of block 9
    const sped::LayoutTables* tables;            // the official registers and their fields

    Opening opening;
    // 0007 lists the company and each branch company of a selected branch as they come,
    // instead of the companies sharing a selected branch's CNPJ, merged.
    bool registrationsOfBranchCompanies;
    Chart chart;
    bool referentialEntity;      // I051 opens with the referential plan's responsible entity
    bool wholeEntity;            // ... written whole rather than its first character
    bool accountsOwnReferential; // the referential account is the one the account names
    Grouping grouping;
    bool extemporaneousHistories; // I075 also lists the histories of extemporaneous entries
    bool distinctCostCentres;     // I100 merges repeated cost centres
    bool costCentreCreation;      // I100 dates a cost centre by its creation
    bool monthsFromYearStart;     // I150's months counted from 1 January of the start's year
    // The journal holds the closing's extemporaneous entries, and the history text and the
    // items of entries without a standard history.
    bool journalWithExtemporaneous;
    bool previousYearStatement; // J005/J150 read the closing of the year before
    BalanceSheet balanceSheet;
    ResultStatement resultStatement;
    bool substitutionReason; // J801 carries the reason of the substitution
    Signatories signatories;
    bool consolidation; // block K, with the consolidated branches (key 4)
    bool
        namedResultLines; // the result lines are named for the chart (key 5 gets the J150 accounts)
    AccountantCheck accountantCheck;
    // A stop while writing is told with the generator's introduction; otherwise the cause
    // alone is shown, as it was raised.
    bool rewordsErrors;

    static const EcdLayout& layout9();
    // The layout a closing's version text names ("1.00", "3.00" ... "9.00"); null for any
    // other ("2.00" included).
    static const EcdLayout* byVersion(std::string_view version);
    // By its number, 1 or 3 to 9; null for any other.
    static const EcdLayout* byNumber(int number);
};

} // namespace norva::ecd
