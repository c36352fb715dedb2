#pragma once

#include "EcfErrors.h"
#include "EcfGenerator.h"

#include <QCoreApplication>
#include <QString>

namespace norva::ecf {

// The ECF engine's reasons as the user reads them, in the installed language: the one wording
// the generator screen and the command line share. Lines are separated by a carriage return,
// as the system writes them.
class EcfMessages
{
    Q_DECLARE_TR_FUNCTIONS(norva::ecf::EcfMessages)

public:
    static QString reason(const EcfError& error);
    // The introduction, a carriage return and the cause: the engine's own reason worded, a
    // file that could not be created, written or closed, or any other error's own text.
    static QString generationError(const EcfGenerationError& error);
    // What the ledger lacks, told with the file written.
    static QString warning(const EcfWarning& warning);
};

} // namespace norva::ecf
