#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace norva::sped {

// A value read from a file, for a message: its Windows-1252 bytes as UTF-8, control bytes and
// the bytes the code page leaves undefined written as \xHH (never raw, so that printing a
// message cannot steer a terminal), cut after `most` bytes with "...", in double quotes.
std::string shownValue(std::string_view bytes, std::size_t most = 40);

// UTF-8 text from outside (a path) with its control characters, C1 ones included, written as
// \xHH, each byte of them.
std::string withControlsEscaped(std::string_view text);

} // namespace norva::sped
