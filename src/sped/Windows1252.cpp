#include "Windows1252.h"

#include <array>
#include <cstdint>

namespace norva::sped {

namespace {

// Bytes 0x80..0x9F of the code page; 0 where the code page leaves the byte undefined.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,      // 0x88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178, // 0x98
};

// Base letters of U+0100..U+024F (Latin Extended-A and -B) and of U+1E00..U+1EFF (Latin
// Extended Additional): the letter without its diacritics, '?' where there is no plain one.
constexpr std::string_view kLatinExtended =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi??JjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOoOo??RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs"
    "bBBb???CcDDDd????F?G???IKkl??NnOOo??Pp?????tTtTUu?VYyZz?????????"
    "?????????????AaIiOoUuUuUuUuUu?AaAa??GgGgKkOoOo??j???Gg??NnAa????"
    "AaAaEeEeIiIiOoOoRrRrUuUuSsTt??Hh?d??ZzAaEeOoOoOoOoYylntj??ACcLTs"
    "z??BU?EeJjQqRrYy";
// A letter's position is its code point minus 0x1E00, so a character added or lost here shifts all
// those after it. U+1EC7 is at 199, the eighth letter of the last row: 'e'.
constexpr std::string_view kLatinExtendedAdditional =
    "AaBbBbBbCcDdDdDdDdDdEeEeEeEeEeFfGgHhHhHhHhHhIiIiKkKkKkLlLlLlLlMm"
    "MmMmNnNnNnNnOoOoOoOoPpPpRrRrRrRrSsSsSsSsSsTtTtTtTtUuUuUuUuUuVvVv"
    "WwWwWwWwWwXxXxYyZzZzZzhtwy??????AaAaAaAaAaAaAaAaAaAaAaAaEeEeEeEe"
    "EeEeEeEeIiIiOoOoOoOoOoOoOoOoOoOoOoOoUuUuUuUuUuUuUuYyYyYyYy??????";

// A letter followed by a combining mark that the code page holds precomposed.
struct Composition
{
    char32_t mark;
    // Plain ASCII, compared with the last byte written; a letter that has already taken one mark
    // no longer matches.
    char base;
    unsigned char byte;
};
constexpr Composition kCompositions[] = {
    {0x300, 'A', 0xC0}, {0x300, 'E', 0xC8}, {0x300, 'I', 0xCC}, {0x300, 'O', 0xD2},
    {0x300, 'U', 0xD9}, {0x300, 'a', 0xE0}, {0x300, 'e', 0xE8}, {0x300, 'i', 0xEC},
    {0x300, 'o', 0xF2}, {0x300, 'u', 0xF9}, {0x301, 'A', 0xC1}, {0x301, 'E', 0xC9},
    {0x301, 'I', 0xCD}, {0x301, 'O', 0xD3}, {0x301, 'U', 0xDA}, {0x301, 'Y', 0xDD},
    {0x301, 'a', 0xE1}, {0x301, 'e', 0xE9}, {0x301, 'i', 0xED}, {0x301, 'o', 0xF3},
    {0x301, 'u', 0xFA}, {0x301, 'y', 0xFD}, {0x302, 'A', 0xC2}, {0x302, 'E', 0xCA},
    {0x302, 'I', 0xCE}, {0x302, 'O', 0xD4}, {0x302, 'U', 0xDB}, {0x302, 'a', 0xE2},
    {0x302, 'e', 0xEA}, {0x302, 'i', 0xEE}, {0x302, 'o', 0xF4}, {0x302, 'u', 0xFB},
    {0x303, 'A', 0xC3}, {0x303, 'N', 0xD1}, {0x303, 'O', 0xD5}, {0x303, 'a', 0xE3},
    {0x303, 'n', 0xF1}, {0x303, 'o', 0xF5}, {0x308, 'A', 0xC4}, {0x308, 'E', 0xCB},
    {0x308, 'I', 0xCF}, {0x308, 'O', 0xD6}, {0x308, 'U', 0xDC}, {0x308, 'Y', 0x9F},
    {0x308, 'a', 0xE4}, {0x308, 'e', 0xEB}, {0x308, 'i', 0xEF}, {0x308, 'o', 0xF6},
    {0x308, 'u', 0xFC}, {0x308, 'y', 0xFF}, {0x30A, 'A', 0xC5}, {0x30A, 'a', 0xE5},
    {0x30C, 'S', 0x8A}, {0x30C, 's', 0x9A}, {0x30C, 'Z', 0x8E}, {0x30C, 'z', 0x9E},
    {0x327, 'C', 0xC7}, {0x327, 'c', 0xE7},
};

// Both markers are negative so that they cannot be confused with a byte value, 0 to 255.
constexpr int kDropped = -1;  // written as nothing
constexpr int kUnmapped = -2; // written as '?'

// The byte of a code point the code page holds, or -1 when it holds none (the C1 controls
// U+0080..U+009F included: their bytes mean other characters in this code page).
int exactByte(char32_t cp)
{
    // In these ranges the byte equals the code point: U+00E9 is 0xE9.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    // The index plus 0x80 is the byte: U+20AC sits at index 0 and gives 0x80.
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] != 0 && kHighControls[i] == cp)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

// The stand-in for a code point the code page does not hold: a byte, kDropped or kUnmapped.
int standIn(char32_t cp)
{
    // The table's own length sets the upper bound. A '?' in it becomes kUnmapped, so that the
    // caller counts it as unknown and not as approximated.
    if (cp >= 0x100 && cp < 0x100 + kLatinExtended.size()) {
        const char c = kLatinExtended[cp - 0x100];
        return c == '?' ? kUnmapped : static_cast<unsigned char>(c);
    }
    if (cp >= 0x1E00 && cp < 0x1E00 + kLatinExtendedAdditional.size()) {
        const char c = kLatinExtendedAdditional[cp - 0x1E00];
        return c == '?' ? kUnmapped : static_cast<unsigned char>(c);
    }
    // The offset is constant: U+FF21 less 0xFEE0 is 0x41, 'A'.
    if (cp >= 0xFF01 && cp <= 0xFF5E) // full-width forms of ASCII
        return static_cast<int>(cp - 0xFEE0);
    if ((cp >= 0x2000 && cp <= 0x200A) || cp == 0x202F || cp == 0x205F || cp == 0x3000)
        return ' ';
    // The curly quotes and the en and em dashes are absent because exactByte finds their bytes
    // first.
    switch (cp) {
    case 0x200B:
    case 0x200C:
    case 0x200D:
    case 0x2060:
    case 0xFEFF:
        return kDropped;
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2015:
    case 0x2043:
    case 0x2212:
    case 0xFE58:
    case 0xFE63:
        return '-';
    case 0x02B9:
    case 0x02BC:
    case 0x201B:
    case 0x2032:
    case 0x2035:
        return '\'';
    case 0x02BA:
    case 0x201F:
    case 0x2033:
    case 0x2036:
        return '"';
    case 0x2024:
        return '.';
    case 0x2044:
    case 0x2215:
        return '/';
    default:
        return kUnmapped;
    }
}

bool isContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

} // namespace

// Copies ASCII runs whole and decodes the rest one sequence at a time. `utf8` must not view `out`,
// whose storage may move as it grows.
void appendWindows1252(std::string& out, std::string_view utf8, Replacements& replaced)
{
    // Marks where this call's text begins, so that a combining mark at the head of one field
    // cannot alter the last letter of the field before it in a shared buffer.
    const std::size_t start = out.size();
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        std::size_t j = i;
        while (j < n && s[j] < 0x80)
            ++j;
        out.append(utf8.data() + i, j - i);
        i = j;
        if (i == n)
            break;

        // One multi-byte sequence; a malformed one gives one '?' for its longest valid start.
        const unsigned char b0 = s[i];
        // Stays 0 for a byte that cannot start a sequence: a stray continuation byte, 0xC0, 0xC1
        // or 0xF5 and above. `low` and `high` bound the second byte only.
        std::size_t length = 0;
        char32_t cp = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            length = 2;
            cp = b0 & 0x1Fu;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3;
            cp = b0 & 0x0Fu;
            if (b0 == 0xE0)
                low = 0xA0; // no overlong forms
            if (b0 == 0xED)
                high = 0x9F; // no surrogates
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4;
            cp = b0 & 0x07u;
            // Below 0x90 the value would be under U+10000, which has a shorter form.
            if (b0 == 0xF0)
                low = 0x90;
            if (b0 == 0xF4)
                high = 0x8F; // nothing above U+10FFFF
        }
        // The lead byte counts as used even when it is bad, so each pass moves forward.
        std::size_t used = 1;
        bool valid = length != 0;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        while (valid && used < length) {
            if (i + used >= n) {
                valid = false;
                break;
            }
            const unsigned char b = s[i + used];
            // The offending byte is not consumed and is read again as a new start: E2 82 41 gives
            // one '?' and then 'A'.
            if (used == 1 ? (b < low || b > high) : !isContinuation(b)) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (b & 0x3Fu);
            ++used;
        }
        i += used;
        if (!valid) {
            out.push_back('?');
            ++replaced.unknown;
            continue;
        }

        if (cp >= 0x300 && cp <= 0x36F) {
            // A combining mark: fold it into the letter just written when the code page has
            // the composed letter; otherwise the letter stays bare.
            bool composed = false;
            // 'e' then U+0301 turns the 'e' already in `out` into 0xE9, with nothing counted. A
            // second mark finds 0xE9, matches no base, and is counted as approximated.
            if (out.size() > start) {
                const char previous = out.back();
                for (const auto& c : kCompositions) {
                    if (c.mark == cp && c.base == previous) {
                        out.back() = static_cast<char>(c.byte);
                        composed = true;
                        break;
                    }
                }
            }
            if (!composed)
                ++replaced.approximated;
            continue;
        }
        if (const int byte = exactByte(cp); byte >= 0) {
            out.push_back(static_cast<char>(byte));
            continue;
        }
        const int stand = standIn(cp);
        if (stand == kUnmapped) {
            out.push_back('?');
            ++replaced.unknown;
            continue;
        }
        // A dropped character writes nothing but is still counted below.
        if (stand != kDropped)
            out.push_back(static_cast<char>(stand));
        ++replaced.approximated;
    }
}

std::string toWindows1252(std::string_view utf8, Replacements& replaced)
{
    std::string out;
    // No sequence writes more bytes than it reads, so this one allocation is enough.
    out.reserve(utf8.size());
    appendWindows1252(out, utf8, replaced);
    return out;
}

namespace {

// Puts the low six bits in the last byte and works upwards: U+00E9 becomes C3 A9.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Expects the bytes after the byte-order mark. A single byte left at the end forms no unit and is
// not read.
std::string fromUtf16(std::string_view bytes, bool bigEndian)
{
    // Reads two bytes without a bounds check; the loop and the test for a second unit provide it.
    const auto unitAt = [&](std::size_t i) -> char32_t {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (char32_t(b0) << 8) | b1 : (char32_t(b1) << 8) | b0;
    };
    std::string out;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t unit = unitAt(i);
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
            const char32_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // Each half of a pair carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200,
                // U+1F600. The extra step then skips the second half.
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        appendUtf8(out, unit);
    }
    return out;
}

} // namespace

std::string fromWindows1252(std::string_view bytes)
{
    std::string out;
    // The extra eighth is only an estimate: a byte can grow to three, as 0x80 does, and the string
    // then reallocates.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        char32_t cp = b;
        // An undefined byte keeps its value, so 0x81 becomes U+0081; toWindows1252 would turn that
        // into '?', not back into 0x81.
        if (b >= 0x80 && b <= 0x9F && kHighControls[b - 0x80] != 0)
            cp = kHighControls[b - 0x80];
        appendUtf8(out, cp);
    }
    return out;
}

// The mark itself is left out of the result. Text after a UTF-8 mark is copied as it stands,
// without checking its sequences.
std::string documentText(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return std::string(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE"))
        return fromUtf16(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF"))
        return fromUtf16(bytes.substr(2), true);
    return fromWindows1252(bytes);
}

} // namespace norva::sped
