#pragma once

#include <string_view>

namespace norva::ecd {

// Where a generation reports how far it is. Called on the generating thread at each block and
// every few hundred records, so a screen can repaint and a terminal can show a counter.
class EcdProgress
{
public:
    virtual ~EcdProgress() = default;
    // `block` is "0", "I", "J", "K" or "9"; `records` counts the lines written so far.
    virtual void advanced(std::string_view block, long long records) = 0;
};

class NoProgress final : public EcdProgress
{
public:
    void advanced(std::string_view, long long) override {}
};

} // namespace norva::ecd
