#pragma once

#include <string>
#include <vector>

namespace norva::sped {

// One thing the ECF declares otherwise than the ECD of the same company and year.
struct Difference
{
    long long ecdLine = 0; // the ECD's line; 0 when the ECD has none for it
    long long ecfLine = 0; // the ECF's line; 0 when the ECF has none for it
    std::string message;   // in Portuguese, like the validator's
    // The register in which the official program asks the difference to be justified (K915
    // for a K155, K935 for a K355); empty for the others.
    std::string justification;
};

struct Comparison
{
    // Why the two files were not compared (not an ECD and an ECF, another company or period,
    // a file that cannot be read); empty when they were.
    std::string refusal;
    std::vector<Difference> differences; // in the ECF's line order
};

// Compares an ECD with the ECF of the same closing as the official program of the ECF does
// when it recovers the book: each K155 of a K030 period against the I155 of the ECD's months
// in that period (opening of the first, debits and credits summed, final of the last), each
// K355 against the I355 of the I350 on the period's last day, the chart J050/J051 against
// I050/I051, and the entry numbers of M312 and M362 against the I200 of the book.
// Both files are read as streams, three passes in all: what is kept is the chart, the
// balances of each account per period of the ECF and the entry numbers the ECF names.
Comparison compareEcdWithEcf(const std::string& ecdPath, const std::string& ecfPath);

} // namespace norva::sped
