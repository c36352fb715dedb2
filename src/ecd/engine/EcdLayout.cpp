/*
 * Holds the table of ECD layouts and finds an entry in it by version text or by number. An entry
 * is plain data: the generator reads from it how early a period may start, whether a missing
 * accountant stops the book and whether consolidated branches are gathered, instead of testing
 * layout numbers. The table is built on the first lookup, and the lookups hand out references or
 * pointers into it, so callers own nothing.
 */
#include "ecd/EcdLayout.h"

#include <array>

namespace norva::ecd {

namespace {

// The eight layouts share this one list, including those whose block K flag is false, so a change
// here reaches all of them. Keep the size in step with the codes: a surplus code does not compile,
// but a size larger than the list silently leaves empty entries at the end.
constexpr std::array<std::string_view, 46> kOrder9900 = {
    "0000", "0001", "0007", "0990", "I001", "I010", "I012", "I015", "I030", "I050", "I051", "I052",
    "I075", "I100", "I150", "I155", "I200", "I250", "I300", "I310", "I350", "I355", "I500", "I510",
    "I550", "I555", "I990", "J001", "J005", "J100", "J150", "J801", "J900", "J930", "J932", "J990",
    "K001", "K030", "K100", "K200", "K210", "K300", "K310", "K315", "K990", "9001"};

using L = EcdLayout;

// Each column is one layout; each row one of the differences between them.
const std::array<EcdLayout, 8>& layouts()
{
    // The generator compares both dates of the period with this one. A period from 31 December
    // 2013 to 31 December 2014 is refused in layouts 3 to 9, while one starting on 1 January 2014
    // passes.
    const db::Date from2014(2014, 1, 1);
    // Layout 1 takes any period: the books before 2014 are written in it.
    const db::Date anyDate(1900, 1, 1);
    // Static, so the entries are built once and keep their addresses for the pointers handed out
    // below. Values are matched by position, and the legend inside the first entry applies to the
    // others; two neighbouring flags swapped by mistake would still compile. Comparing entries
    // shows what a layout changed: 9 differs from 8, besides number and version, only in its
    // tables and in the 0007 flag, which turns false. There is no entry for number 2.
    static const std::array<EcdLayout, 8> all = {{
        // clang-format off
        // number, version, earliest date, 9900 order, tables,
        {1, "1.00", anyDate, kOrder9900, sped::LayoutTables::ecdByVersion("1.00"),
         // 0000, 0007 by branch company, I050, I051 entity, whole, account's own referential,
         L::Opening::Company, true, L::Chart::WithData, true, true, true,
         // I052,
         L::Grouping::ClosingEntryOrBalanceSheet,
         // I075 extemporaneous, I100 distinct, I100 creation, I150 from 1 January,
         false, false, true, true,
         // journal extemporaneous,
         false,
         // J005 year before, J100, J150, J801 reason, J930,
         false, L::BalanceSheet::FlaggedAccounts, L::ResultStatement::ClosingEntryAccounts,
         false, L::Signatories::FiscalYear,
         // block K, J150 lines under key 5, accountant check, errors reworded
         false, false, L::AccountantCheck::SummaryBooks, false},
        {3, "3.00", from2014, kOrder9900, sped::LayoutTables::ecdByVersion("3.00"),
         L::Opening::CompanyAsAsked, true, L::Chart::WithData, true, true, false,
         L::Grouping::ClosingEntryOrBalanceSheet,
         false, false, false, true,
         false,
         false, L::BalanceSheet::FlaggedAccounts, L::ResultStatement::ClosingEntryAccounts,
         false, L::Signatories::FiscalYear,
         false, false, L::AccountantCheck::Always, true},
        {4, "4.00", from2014, kOrder9900, sped::LayoutTables::ecdByVersion("4.00"),
         L::Opening::CompanyAsAsked, true, L::Chart::WithData, true, true, false,
         L::Grouping::ClosingEntryOrBalanceSheet,
         false, false, false, true,
         false,
         false, L::BalanceSheet::FlaggedAccounts, L::ResultStatement::ClosingEntryAccounts,
         false, L::Signatories::FiscalYear,
         false, false, L::AccountantCheck::Always, true},
        {5, "5.00", from2014, kOrder9900, sped::LayoutTables::ecdByVersion("5.00"),
         L::Opening::ClosingEnd, true, L::Chart::WithData, true, false, false,
         L::Grouping::ClosingEntryOrBalanceSheet,
         false, false, false, true,
         false,
         false, L::BalanceSheet::FlaggedAccounts, L::ResultStatement::ClosingEntryAccounts,
         false, L::Signatories::ByCode,
         false, false, L::AccountantCheck::None, true},
        {6, "6.00", from2014, kOrder9900, sped::LayoutTables::ecdByVersion("6.00"),
         L::Opening::SpecialEndOrNull, true, L::Chart::WithConsolidatedAndNamed, true, false,
         false, L::Grouping::ClosingEntryOrBalanceSheet,
         false, false, false, true,
         false,
         false, L::BalanceSheet::FlaggedAccounts, L::ResultStatement::ClosingEntryAccounts,
         false, L::Signatories::AccountantByRecord,
         true, false, L::AccountantCheck::None, true},
        {7, "7.00", from2014, kOrder9900, sped::LayoutTables::ecdByVersion("7.00"),
         L::Opening::SpecialEnd, true, L::Chart::WithExtemporaneousEntries, true, false, false,
         L::Grouping::ResultOrBalance,
         true, true, false, false,
         true,
         false, L::BalanceSheet::AllGroups, L::ResultStatement::FinalBalances,
         true, L::Signatories::ByRecord,
         true, true, L::AccountantCheck::None, true},
        {8, "8.00", from2014, kOrder9900, sped::LayoutTables::ecdByVersion("8.00"),
         L::Opening::SpecialEnd, true, L::Chart::WithExtemporaneousEntries, false, false, false,
         L::Grouping::ResultOrBalance,
         true, true, false, false,
         true,
         true, L::BalanceSheet::BalanceGroups, L::ResultStatement::InitialAndFinal,
         true, L::Signatories::ByRecord,
         true, true, L::AccountantCheck::None, true},
        {9, "9.00", from2014, kOrder9900, &sped::LayoutTables::ecdLayout9(),
         L::Opening::SpecialEnd, false, L::Chart::WithExtemporaneousEntries, false, false, false,
         L::Grouping::ResultOrBalance,
         true, true, false, false,
         true,
         true, L::BalanceSheet::BalanceGroups, L::ResultStatement::InitialAndFinal,
         true, L::Signatories::ByRecord,
         true, true, L::AccountantCheck::None, true},
        // clang-format on
    }};
    return all;
}

} // namespace

// Takes the last entry rather than searching, so layout 9 must stay at the end of the table; an
// entry added after it would be returned here instead.
const EcdLayout& EcdLayout::layout9()
{
    return layouts().back();
}

// The whole text must match: "9.00" finds layout 9, "9" finds nothing. The result is null for an
// unknown version, so check it before use.
const EcdLayout* EcdLayout::byVersion(std::string_view version)
{
    for (const EcdLayout& layout : layouts())
        if (layout.version == version)
            return &layout;
    return nullptr;
}

// Searches by the stored number because positions do not follow it: layout 3 is the second entry.
// Number 2 gives null, like any other number without an entry.
const EcdLayout* EcdLayout::byNumber(int number)
{
    for (const EcdLayout& layout : layouts())
        if (layout.number == number)
            return &layout;
    return nullptr;
}

} // namespace norva::ecd
