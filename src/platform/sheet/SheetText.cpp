/*
 * Turns raw UTF-8 into text fit for a cell, as UTF-8 or as UTF-16. Both conversions share one loop
 * that decodes a code point, drops the refused ones and hands the rest to a callback that encodes
 * them, so both filter and cut at the same characters. Counting uses the same decoder but drops
 * nothing.
 */
#include "SheetText.h"

#include <vector>

namespace norva::sheet {

namespace {

constexpr char32_t replacement = 0xFFFD;

// Decodes one code point at `i` and advances past it.
char32_t decode(std::string_view text, std::size_t& i)
{
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int length = 0;
    char32_t cp = 0;
    // The smallest code point that needs this length, used after the loop to reject overlong
    // forms: C0 80 decodes to 0, below 0x80, and becomes U+FFFD.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++i;
        return replacement;
    }
    // A sequence cut off by the end of the text gives up only its lead byte; the bytes after it
    // are decoded on their own.
    if (i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return replacement;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + static_cast<std::size_t>(k));
        // Skipping just the lead keeps a good character that follows a broken sequence: C3 41
        // gives U+FFFD and then "A".
        if ((next & 0xC0) != 0x80) {
            ++i;
            return replacement;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    i += static_cast<std::size_t>(length);
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return replacement;
    return cp;
}

bool refused(char32_t cp)
{
    return (cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r') || cp == 0xFFFE || cp == 0xFFFF;
}

template <typename Sink>
void eachCharacter(std::string_view utf8, std::size_t maxCharacters, Sink sink)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size() && count < maxCharacters;) {
        const char32_t cp = decode(utf8, i);
        // Refused characters do not count towards the limit.
        if (refused(cp))
            continue;
        sink(cp);
        ++count;
    }
}

} // namespace

std::string cleanText(std::string_view utf8, std::size_t maxCharacters)
{
    std::string text;
    text.reserve(utf8.size());
    eachCharacter(utf8, maxCharacters, [&](char32_t cp) {
        if (cp < 0x80) {
            text += static_cast<char>(cp);
        } else if (cp < 0x800) {
            text += static_cast<char>(0xC0 | (cp >> 6));
            text += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            text += static_cast<char>(0xE0 | (cp >> 12));
            text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (cp >> 18));
            text += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (cp & 0x3F));
        }
    });
    return text;
}

std::u16string toUtf16(std::string_view utf8, std::size_t maxCharacters)
{
    std::u16string text;
    // Enough for any input: one byte gives at most one unit, and a four-byte character gives two.
    text.reserve(utf8.size());
    eachCharacter(utf8, maxCharacters, [&](char32_t cp) {
        if (cp < 0x10000) {
            text += static_cast<char16_t>(cp);
        } else {
            // U+1F600 leaves 0xF600: the upper bits 0x3D give D83D, the lower ten bits 0x200 give
            // DE00.
            cp -= 0x10000;
            text += static_cast<char16_t>(0xD800 + (cp >> 10));
            text += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        }
    });
    return text;
}

std::size_t characterCount(std::string_view utf8)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        decode(utf8, i);
        ++count;
    }
    return count;
}

} // namespace norva::sheet
