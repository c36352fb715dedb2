#include "EcfBlocks.h"

namespace norva::ecf {

// Block M: the electronic LALUR and LACS. Written empty until its records are built.
void writeBlockM(EcfRun& run)
{
    run.tick("M", true);
    run.openBlock('M', false);
    run.closeBlock('M');
}

} // namespace norva::ecf
