#pragma once

#include <string_view>

namespace norva::sped {

// Where a SPED generation reports how far it is. Called on the generating thread at each block
// and every few hundred records, so a screen can repaint and a terminal can show a counter.
class Progress
{
public:
    virtual ~Progress() = default;
    // `block` is the block being written ("0", "I", "J"...); `records` counts the lines so far.
    virtual void advanced(std::string_view block, long long records) = 0;
};

class NoProgress final : public Progress
{
public:
    void advanced(std::string_view, long long) override {}
};

} // namespace norva::sped
