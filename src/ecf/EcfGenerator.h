#pragma once

#include "EcfErrors.h"
#include "EcfLayout.h"
#include "EcfParameters.h"
#include "sped/Progress.h"
#include "sped/Windows1252.h"

#include <string>
#include <vector>

namespace norva::db {
class Connection;
}

namespace norva::ecf {

// What the ledger lacks for a file the official program accepts without remarks. The file is
// written all the same; the screen and the command line tell the user (EcfMessages).
struct EcfWarning
{
    enum class Kind
    {
        // The quarters (`periods`) with result movements and no closing entries on their last
        // day: each quarter's result is its own movement, which the ledger does not close.
        QuarterNotClosed,
        // An analytic account (`account`, its classification) with a balance in `periods` and
        // no referential account in force there: it has no J051, K156 or K356 line and stays
        // out of L100 and L300.
        AccountNotMapped,
    };
    Kind kind;
    std::string account;
    std::vector<std::string> periods; // PER_APUR codes, in file order

    friend bool operator==(const EcfWarning&, const EcfWarning&) = default;
};

struct EcfOutcome
{
    std::string target;               // the file written
    long long totalLines = 0;         // as 9999 states it
    sped::Replacements replacements;  // characters Windows-1252 cannot hold, bars in texts
    std::vector<EcfWarning> warnings; // found before the first line was written
};

// Writes the SPED ECF file of one closing: blocks 0, J, K, L, M, V, W, Y and 9. One engine for
// every layout: `layout` carries what differs between them. The file is written under a new
// name beside the target and renamed onto it only when complete. The connection must not be
// inside a transaction: the branch list is kept in the session's scratch list for good, as
// the suite's routines expect.
class EcfGenerator
{
public:
    EcfGenerator(db::Connection& connection, const EcfLayout& layout);

    // Throws EcfError for a refused request (nothing written), EcfGenerationError when writing
    // or storing fails (its cause tells why; the target is untouched unless storing failed).
    EcfOutcome generate(const EcfParameters& parameters, sped::Progress& progress);

    // The scratch list of the branches the balances cover, filled for a company: its active
    // affiliates and its active branches (each only when registered as a company) and the
    // head office, 0.
    static void fillBranchList(db::Connection& connection, int company);

private:
    db::Connection& m_connection;
    const EcfLayout& m_layout;
};

} // namespace norva::ecf
