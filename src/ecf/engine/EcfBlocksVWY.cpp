#include "EcfBlocks.h"

namespace norva::ecf {

// The DEREX (V), the country-by-country report (W) and the general information (Y) carry no
// data of this module: each block is its opening line without data and its closing line. The
// layouts of the first years lack some of them.
void writeBlocksVWY(EcfRun& run)
{
    for (const char block : {'V', 'W', 'Y'}) {
        if (!run.layout.hasBlock(block))
            continue;
        run.tick(std::string_view(&block, 1), true);
        run.openBlock(block, false);
        run.closeBlock(block);
    }
}

} // namespace norva::ecf
