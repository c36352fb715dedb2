#pragma once

#include "sped/LayoutTables.h"

#include <span>
#include <string_view>

namespace norva::ecf {

// What differs from one ECF layout to the next. The engine writes every layout; a layout is
// this data, read where the records differ. The figures are the same in all of them: each
// period's own balances, with the one referential mapping in force.
struct EcfLayout
{
    // How 0010 fills FORMA_TRIB_PER and MES_BAL_RED.
    enum class PeriodCharacters
    {
        Repeated,      // the closing's codes for every quarter and month (layouts 1 to 3)
        UpToLastMonth, // the quarters and months the closing's last month reaches (4)
        Covered,       // those the closing covers, "0" for the rest (5 to 9)
    };
    // Which quarters and months K030 and L030 list.
    enum class PeriodList
    {
        WholeYear,     // all of them, each from the year's first day (layouts 1 to 3)
        UpToLastMonth, // those the closing's last month reaches, ending on its last day (4)
        Covered,       // those within the closing's dates (5 to 9)
    };
    enum class BlockM
    {
        None,
        Lalur,     // LALUR only, its lines under the year alone (layout 6)
        LalurLacs, // LALUR and LACS of every period
    };

    int number = 9;
    std::string_view version;                    // COD_VER of 0000: "0009"
    std::span<const std::string_view> order9900; // registers in the order of block 9
    const sped::LayoutTables* tables;            // the registers and their fields

    PeriodCharacters periodCharacters = PeriodCharacters::Covered;
    PeriodList periodList = PeriodList::Covered;
    BlockM blockM = BlockM::LalurLacs;

    // 0010: the refinancing option of PAES (1 to 6), and the RTT's fields instead of the
    // revenue criterion (1 and 2).
    bool paesOption() const { return number <= 6; }
    bool rttFields() const { return number <= 2; }
    // 0020: three indicators more (1 to 6); the fixed "N" at its end (0 to 2).
    bool formerIndicators() const { return number <= 6; }
    int fixedIndicators() const { return number <= 2 ? 0 : number == 3 ? 1 : 2; }
    bool specialRegimes() const { return number >= 9; }      // 0021
    bool paddedQualification() const { return number >= 8; } // 0930, three digits
    // K156 with its final balance alone, L100 without debits and credits (1 to 4).
    bool shortBalances() const { return number <= 4; }
    bool justifications() const { return number >= 5; }  // K915, K935
    bool costComposition() const { return number >= 9; } // L210
    // Whether the layout has block V, W or Y.
    bool hasBlock(char block) const
    {
        switch (block) {
        case 'V':
            return number >= 4;
        case 'W':
            return number >= 3;
        case 'Y':
            return number >= 5;
        default:
            return true;
        }
    }

    static const EcfLayout& layout9();
    // The layout of a version text, "0001" to "0009"; null for another text.
    static const EcfLayout* byVersion(std::string_view version);
    // The layout of a number, 1 to 9; null for another.
    static const EcfLayout* byNumber(int number);
};

} // namespace norva::ecf
