#pragma once

#include "EcdErrors.h"
#include "EcdLayout.h"
#include "EcdParameters.h"
#include "platform/db/Date.h"
#include "sped/Progress.h"
#include "sped/Windows1252.h"

#include <string>
#include <vector>

namespace norva::db {
class Connection;
}

namespace norva::ecd {

// The items of the journal in accounts the file leaves out (inactive, or without their parent
// in the chart): the file is written without them, so the value of their entries (I200) is not
// what the entries' lines (I250) add up to, and the months' debits and credits differ.
struct LeftOutItems
{
    struct Item
    {
        std::string entry;   // the entry's number, as the journal writes it
        db::Date date;       // the entry's own date
        std::string account; // the account's classification
    };
    // The first pairs of an entry and an account, by date, entry and account.
    std::vector<Item> shown;
    long long pairs = 0; // all the pairs
    long long entries = 0;
    long long accounts = 0;
    bool empty() const { return pairs == 0; }
};

struct EcdOutcome
{
    std::string target;        // the file written
    long long totalLines = 0;  // as 9999 states it
    long long blockILines = 0; // as I990 states it
    long long lines9900 = 0;
    // False when the line totals could not be filled in: the user replaces the placeholders
    // by hand, with the totals above.
    bool totalsFilled = true;
    // Why they could not, and the file that holds the placeholders; nothing is then kept in
    // the closing, so it never holds a file other than the one written.
    std::exception_ptr totalsFailure;
    std::string temporaryFile;
    sped::Replacements replacements; // characters Windows-1252 cannot hold, bars in texts
    LeftOutItems leftOut;            // found before writing; the file is written all the same
};

// Writes the SPED ECD file of one closing. One engine for every layout: `layout` carries what
// differs between them. The connection must not be inside a transaction: the generation keeps
// the session's scratch lists and commits them as the server procedures expect.
class EcdGenerator
{
public:
    EcdGenerator(db::Connection& connection, const EcdLayout& layout);

    // Throws EcdCheckFailure for refused parameters (nothing written), EcdGenerationError when
    // writing fails (its cause tells why).
    EcdOutcome generate(const EcdParameters& parameters, sped::Progress& progress);

    // The company the screen starts with: the head company of the session's company.
    static int defaultCompany(db::Connection& connection);
    // The branch codes the branch list starts with for a company: the head office (0) and
    // its active branches; an affiliate of another company gets its own codes only.
    static std::vector<std::string> branchLines(db::Connection& connection, int company);

private:
    db::Connection& m_connection;
    const EcdLayout& m_layout;
};

} // namespace norva::ecd
