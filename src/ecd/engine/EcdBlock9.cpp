/*
 * Closes the file with block 9: one 9900 line per listed record type, then the line counts of
 * block and file.
 */
#include "EcdBlocks.h"
#include "sped/BlockNine.h"

namespace norva::ecd {

void writeBlock9(EcdRun& run)
{
    run.tick("9", true);
    run.out.record("9001", {"0"});
    const auto rows = sped::list9900(run.out, run.layout.order9900);
    for (const auto& row : rows)
        run.out.record("9900", {row.reg, std::to_string(row.count)});
    // The 3 stands for 9001, this line and 9999: 20 rows give 23.
    run.out.record("9990", {std::to_string(rows.size() + 3)});
    run.out.record("9999", {std::to_string(run.out.totalLines() + 1)});
    run.tick("9", true);
}

} // namespace norva::ecd
