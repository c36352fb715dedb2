/*
 * Renders bytes taken from a file or a path as text for a message. shownValue converts runs of
 * printable Windows-1252 to UTF-8 with escapes between them, while withControlsEscaped takes text
 * already in UTF-8 and copies it byte by byte except for controls. Both write their escapes
 * through appendHex.
 */
#include "ShownText.h"

#include "Windows1252.h"

namespace norva::sped {

namespace {

void appendHex(std::string& out, unsigned char b)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    out += "\\x";
    out += digits[b >> 4];
    out += digits[b & 0xF];
}

bool undefinedIn1252(unsigned char b)
{
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

} // namespace

std::string shownValue(std::string_view bytes, std::size_t most)
{
    // Noted before the cut, since afterwards the size no longer tells that bytes were left out.
    const bool cut = bytes.size() > most;
    if (cut)
        bytes = bytes.substr(0, most);
    std::string out = "\"";
    std::size_t from = 0; // start of the printable run not yet converted
    const auto flush = [&](std::size_t to) {
        out += fromWindows1252(bytes.substr(from, to - from));
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x20 && b != 0x7F && !undefinedIn1252(b))
            continue;
        // The run before this byte goes out first, to keep the order: in "ab\tc", "ab" is
        // converted, \x09 follows and from becomes 3.
        flush(i);
        appendHex(out, b);
        from = i + 1;
    }
    flush(bytes.size());
    return out + (cut ? "...\"" : "\"");
}

std::string withControlsEscaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        // U+0080..U+009F are C2 80..C2 9F in UTF-8; some terminals obey them as controls.
        const bool c1 = b == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (c1) {
            appendHex(out, b);
            // The second byte is taken here too; left to the next turn, it would be copied raw.
            appendHex(out, static_cast<unsigned char>(text[++i]));
        } else if (b < 0x20 || b == 0x7F) {
            appendHex(out, b);
        } else {
            out += static_cast<char>(b);
        }
    }
    return out;
}

} // namespace norva::sped
