#include "EcfBlocks.h"

namespace norva::ecf {

// Block J: the chart of accounts (J050), its referential mapping (J051) and the cost
// centres (J100). Written empty until its records are built.
void writeBlockJ(EcfRun& run)
{
    run.tick("J", true);
    run.openBlock('J', false);
    run.closeBlock('J');
}

} // namespace norva::ecf
