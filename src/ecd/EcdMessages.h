#pragma once

#include "EcdErrors.h"
#include "EcdGenerator.h"

#include <QCoreApplication>
#include <QString>

namespace norva::sped {
class SpedFileError;
}

namespace norva::ecd {

// The ECD engine's reasons and outcomes as the user reads them, in the installed language:
// the one wording the generator screen and the command line share. Lines are separated by a
// carriage return, as the system writes them.
class EcdMessages
{
    Q_DECLARE_TR_FUNCTIONS(norva::ecd::EcdMessages)

public:
    static QString reason(const EcdError& error);
    // A file that could not be created, written or closed, with the system's reason.
    static QString fileError(const sped::SpedFileError& error);
    // The generator's introduction, a carriage return and the cause: the engine's own reason
    // worded, any other error's own text.
    static QString generationError(const EcdGenerationError& error);
    // The cause alone: the engine's own reason worded, any other error's own text.
    static QString cause(const EcdGenerationError& error);
    // The placeholders the user must replace by hand when the totals could not be filled in.
    static QString manualReplacement(const EcdOutcome& outcome);
    // Where the file with the placeholders is, and why they could not be filled in.
    static QString totalsFailure(const EcdOutcome& outcome);
    // The bars inside texts that were written as slashes.
    static QString barsReplaced(long long bars);
    // The warning of the journal's items in accounts the file leaves out, with the entries and
    // accounts to correct; empty when there are none.
    static QString leftOutItems(const LeftOutItems& items);
};

} // namespace norva::ecd
