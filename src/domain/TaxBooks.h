#pragma once

#include "platform/db/Date.h"
#include "platform/db/Decimal.h"

#include <optional>
#include <vector>

namespace norva::db {
class Connection;
class Dataset;
} // namespace norva::db

namespace norva::domain {

// The two books of real profit whose lines are built from the ledger and from their supports.
enum class TaxBook
{
    Lalur, // IRPJ: norva_fis.apuracao_lalur and its supports (ECF M300 to M312)
    Lacs,  // CSLL: norva_fis.apuracao_lacs and its supports (ECF M350 to M362)
};

// One period of a closing's books, both days included.
struct BookPeriod
{
    db::Date start;
    db::Date end;

    friend bool operator==(const BookPeriod&, const BookPeriod&) = default;
};

// A line of a book, by the number in its catalogue code, and the value stored into it.
struct BookLineValue
{
    db::Decimal code;
    db::Decimal value;

    friend bool operator==(const BookLineValue&, const BookLineValue&) = default;
};

// The movement of one ledger account: its absolute value and its side, 'D' or 'C'.
struct AccountMovement
{
    db::Decimal value;
    char side = 'D';

    friend bool operator==(const AccountMovement&, const AccountMovement&) = default;
};

// The lines of the tax books that are computed rather than typed: the profit lines taken from
// the ledger, the total lines of a LALUR or LACS period and of an L210 period, the value of a
// line rebuilt from its supporting accounts and Part B entries, the movement of an account in
// a period and the journal entries that support an account of a line. Every recomputation is
// one statement per step over the whole period.
class TaxBooks
{
public:
    explicit TaxBooks(db::Connection& connection);

    // The period a book page shows: quarter 0 to 3 of the start date's year for a quarterly
    // closing, the closing's own period for any other index and for every yearly closing. None
    // when the closing does not exist or lacks the dates that period needs.
    std::optional<BookPeriod> periodBounds(long long closing, int quarter) const;

    // Recomputes a LALUR or LACS period of the closing: first the profit lines taken from the
    // company's ledger (2, 9, 178, 184 of the LALUR; 2 and 178 of the LACS), then every total
    // line from the values stored at that moment, in one consistent pass. Lines the period
    // lacks are skipped and count as 0. Returns the lines whose stored value changed.
    std::vector<BookLineValue> recomputeTotals(TaxBook book, int company, const BookPeriod& period,
                                               long long closing);

    // Recomputes only the total lines of a LALUR or LACS period from the values stored, the
    // profit lines taken from the ledger left as they are: for a period recomputed whole since
    // its ledger last changed, whose other lines changed since. Returns the lines whose stored
    // value changed.
    std::vector<BookLineValue> recomputeTotalLines(TaxBook book, const BookPeriod& period,
                                                   long long closing);

    // Recomputes the total lines of an L210 period (31, 37, 66, 69, 98 and 99) that are of
    // the kind computed and not alterable; a line already holding its value is not written.
    // Returns the lines written.
    std::vector<BookLineValue> recomputeL210Totals(long long closing, const BookPeriod& period);

    // Rebuilds the value of one line from its account links and Part B entries and returns
    // it; a line with neither keeps its value and none is returned.
    std::optional<db::Decimal> lineValueFromLinks(TaxBook book, long long line);

    // The movement of the company's active account in the period, closing entries left out,
    // over the head office and the company's active branches.
    AccountMovement accountMovement(int company, int account, const BookPeriod& period) const;

    // The movement of an account link of a line (M310/M360), the link made for `account`, over
    // the journal entries recorded under it: only their items on the account count, under the
    // rules of accountMovement.
    AccountMovement accountLinkMovement(TaxBook book, int company, int account,
                                        const BookPeriod& period, long long accountLink) const;

    // Records under an account link of a line (M310/M360) the journal entries that moved the
    // account in the period under the rules of accountMovement, each entry once and none the
    // link already has. Returns how many were recorded.
    long long insertAccountEntries(TaxBook book, int company, int account, const BookPeriod& period,
                                   long long accountLink);

    // Makes `query` the editor of one period row of the book: the row of :ID_APURACAO_CONTABIL
    // and :ID_APURACAO_LALUR (:ID_APURACAO_LACS) with its line's code and description (200
    // characters), saving VALOR and HISTORICO by the row's key.
    static void configureLineQuery(TaxBook book, db::Dataset& query);

private:
    db::Connection& m_connection;
};

} // namespace norva::domain
