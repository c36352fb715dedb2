/*
 * Ends the file with its own tally: a 9900 line per listed record, then the line totals of the
 * block and of the file.
 */
#include "EcfBlocks.h"
#include "sped/BlockNine.h"

#include <array>

namespace norva::ecf {

void writeBlock9(EcfRun& run)
{
    run.tick("9", true);
    run.openBlock('9', true);
    auto counts = run.rows("9900");
    for (const auto& row : sped::list9900(run.out, run.layout.order9900)) {
        const std::string count = std::to_string(row.count);
        counts.writeTexts(std::array<std::string_view, 4>{row.reg, count, {}, {}});
    }
    // 9990 and 9999 count themselves.
    const std::string blockLines = std::to_string(run.out.blockCount('9') + 2);
    run.rows("9990").writeTexts(std::array<std::string_view, 1>{blockLines});
    // Counted after 9990 is written, so only 9999 is added: 120 lines so far give 121.
    const std::string fileLines = std::to_string(run.out.totalLines() + 1);
    run.rows("9999").writeTexts(std::array<std::string_view, 1>{fileLines});
    run.tick("9", true);
}

} // namespace norva::ecf
