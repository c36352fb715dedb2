#include "EcfBlocks.h"

namespace norva::ecf {

// Block L: balance sheet, inventory valuation, cost composition and income statement of a
// real-profit company. Written empty until its records are built.
void writeBlockL(EcfRun& run)
{
    run.tick("L", true);
    run.openBlock('L', false);
    run.closeBlock('L');
}

} // namespace norva::ecf
