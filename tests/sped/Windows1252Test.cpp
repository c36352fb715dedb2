#include "sped/Windows1252.h"

#include <gtest/gtest.h>

namespace norva::sped {
namespace {

TEST(Windows1252, EncodesTheCodePageAndStandsInForWhatItLacks)
{
    const struct
    {
        const char* utf8;
        std::string_view bytes;
        long long approximated;
        long long unknown;
    } cases[] = {
        {"Conta 1.1 - Caixa", "Conta 1.1 - Caixa", 0, 0},
        {"Ação Ü ñ ÿ º", "A\xE7\xE3o \xDC \xF1 \xFF \xBA", 0, 0},
        {"\u00A0", "\xA0", 0, 0},
        // Every character of the code page's 0x80..0x9F row.
        {"€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ",
         "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E\x91\x92\x93\x94\x95\x96\x97\x98"
         "\x99\x9A\x9B\x9C\x9E\x9F",
         0, 0},
        // Letters outside the code page lose their diacritics.
        {"Ā ł ő ệ Ș ț", "A l o e S t", 6, 0},
        // Decomposed text is composed where the code page can; a mark it cannot hold is lost.
        {"Jose\u0301 Sa\u0303o", "Jos\xE9 S\xE3o", 0, 0},
        {"q\u0301", "q", 1, 0},
        {"\u0301a", "a", 1, 0},
        {"a\u2010b\u2032c\u2033d\u2002e\u2212f", "a-b'c\"d e-f", 5, 0},
        {"a\u200Bb\uFEFF", "ab", 2, 0},
        {"Ωmega 日本 😀", "?mega ?? ?", 0, 4},
        // Near letters and question marks are told apart.
        {"ł Ł ź ł Ł ź 😀 🙂", "l L z l L z ? ?", 6, 2},
        {"\u0081", "?", 0, 1},
        // Malformed UTF-8: one '?' for each bad part.
        {"a\xFF"
         "b",
         "a?b", 0, 1},
        {"\xE2\x82", "?", 0, 1},
        {"\xE2\x82"
         "x",
         "?x", 0, 1},
        {"\xC0\xAF", "??", 0, 2},
        {"\xED\xA0\x80", "???", 0, 3},
        {"\xF4\x90\x80\x80", "????", 0, 4},
        {"\x80"
         "a",
         "?a", 0, 1},
    };
    for (const auto& c : cases) {
        Replacements replaced;
        EXPECT_EQ(toWindows1252(c.utf8, replaced), c.bytes) << c.utf8;
        EXPECT_EQ(replaced.approximated, c.approximated) << c.utf8;
        EXPECT_EQ(replaced.unknown, c.unknown) << c.utf8;
    }
}

TEST(Windows1252, AppendingAddsToTheCountAndNeverComposesWithEarlierText)
{
    std::string out = "e";
    Replacements replaced{3, 1};
    appendWindows1252(out, "\u0301x", replaced);
    EXPECT_EQ(out, "ex");
    EXPECT_EQ(replaced.approximated, 4);
    EXPECT_EQ(replaced.unknown, 1);
}

TEST(Windows1252, DecodesEveryByteAndRoundTrips)
{
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string utf8 = fromWindows1252(byte);
        const bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        Replacements replaced;
        const std::string back = toWindows1252(utf8, replaced);
        if (undefined) {
            // The undefined bytes keep their value as code points, which no file may hold.
            EXPECT_EQ(utf8, std::string("\xC2") + static_cast<char>(b)) << b;
            EXPECT_EQ(back, "?") << b;
        } else {
            EXPECT_EQ(back, byte) << b;
            EXPECT_EQ(replaced.total(), 0) << b;
        }
    }
    EXPECT_EQ(fromWindows1252("\x80 \x93x\x94 A\xE7\xE3o"), "€ “x” Ação");
}

} // namespace
} // namespace norva::sped
