#include "EcfBlocks.h"

namespace norva::ecf {

// Block K: the balances of the patrimonial (K155) and result accounts (K355) per computation
// period (K030). Written empty until its records are built.
void writeBlockK(EcfRun& run)
{
    run.tick("K", true);
    run.openBlock('K', false);
    run.closeBlock('K');
}

} // namespace norva::ecf
