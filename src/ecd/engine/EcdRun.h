#pragma once

#include "ecd/EcdLayout.h"
#include "ecd/EcdParameters.h"
#include "platform/db/Connection.h"
#include "platform/db/Date.h"
#include "sped/BookComposition.h"
#include "sped/GenerationRun.h"
#include "sped/LayoutRowWriter.h"

#include <optional>
#include <string>
#include <vector>

namespace norva::ecd {

// The run's common parameters in the positions of every query that binds them (all of them,
// or the first few).
enum class CommonParam
{
    Company = 1,
    InitialDate,
    FinalDate,
    Branches, // the selected branches as an int[] literal
    Closing,
};

// "$n" of a common parameter, for a statement's text.
std::string placeholder(CommonParam parameter);

// One ECD generation in progress: the resolved parameters every block reads, and the line
// numbers the post-pass needs.
struct EcdRun : sped::GenerationRun
{
    EcdRun(db::Connection& connection, sped::RecordWriter& writer, sped::Progress& sink,
           const EcdLayout& fileLayout, const EcdParameters& asked)
        : sped::GenerationRun(connection, writer, sink), layout(fileLayout), parameters(asked)
    {
    }

    const EcdLayout& layout;
    const EcdParameters& parameters;

    int company = 0; // the closing's company: whose book the file is
    long long closingId = 0;
    db::Date initial;
    db::Date final;
    std::string initialIso;
    std::string finalIso;
    std::string branches;             // key 3 as an array literal: "{0,1,2}"
    std::string consolidatedBranches; // key 4, the same way
    bool consolidatedClosing = false; // the closing consolidates other companies
    char bookForm = 'G';
    std::optional<std::string> bookFormText; // as the company states it, for I010
    std::string accountantName;

    // Whether the book's form may hold the register, by the layout's composition of the books
    // (the official program refuses a file that holds a register its form does not take):
    // each group is written only when so.
    // A register the layout does not have, and block K before the layouts that consolidate,
    // are never written.
    bool writes(std::string_view reg) const
    {
        if (!layout.tables->find(reg) || (reg.starts_with('K') && !layout.consolidation))
            return false;
        return sped::BookComposition::ecdLayout9().use(reg, bookForm) !=
               sped::BookComposition::Use::Forbidden;
    }

    // The file lines the opening term, I990 and the closing term stand on, for the post-pass.
    long long lineI030 = 0;
    long long lineI990 = 0;
    long long lineJ900 = 0;

    // The closings of the period the statements are built from, in file order; the first may
    // be the closing of the year before (`previousYear`), which feeds initial values only.
    struct StatementClosing
    {
        std::string fiscalYearStart; // ISO
        std::string fiscalYearEnd;   // ISO
        std::string closingDate;     // ISO
        // The end of the fiscal year before (ISO; empty for the company's first): the day its
        // result balances are the statement's initial values at.
        std::string previousYearEnd;
        bool previousYear = false;
    };
    std::vector<StatementClosing> statementClosings;
    // The fiscal years of the period's closings (the year before's left out): their positions
    // among the statement closings (from 1), their first days and the days after their ends,
    // as array literals for the queries.
    struct FiscalYears
    {
        std::string positions;
        std::string starts;
        std::string daysAfter;
        std::string closingDates;
    };
    FiscalYears fiscalYears() const;

    // The dates the company's movements are banded at (see Movements.h), as an array literal.
    std::string bands;

    // A writer of the register's records, its fields as the layout gives them.
    sped::LayoutRowWriter rows(std::string_view reg) const
    {
        return sped::LayoutRowWriter(out, *layout.tables, reg);
    }

    // The common parameters up to `last`, each in its position.
    std::vector<db::Param> commonParams(CommonParam last = CommonParam::Closing) const;
};

} // namespace norva::ecd
