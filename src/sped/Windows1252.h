#pragma once

#include <string>
#include <string_view>

namespace norva::sped {

// What became of the characters a field could not hold as they were, for the user to be told.
struct Replacements
{
    long long approximated = 0; // outside the code page, written as the nearest letter or sign,
                                // or left out
    long long unknown = 0;      // outside the code page, written as '?'
    long long bars = 0;         // the field separator '|' inside a text, written as '/'
    long long total() const { return approximated + unknown + bars; }
};

// The files are single-byte Windows-1252. A character the code page cannot hold is written as
// its closest unaccented Latin letter or punctuation when there is one (counted as
// approximated), else as '?' (counted as unknown):
// - Latin letters with diacritics outside Latin-1 become their base letter ("Ā" -> "A",
//   "ł" -> "l", "ő" -> "o", "ệ" -> "e");
// - a letter followed by combining marks (decomposed text) becomes the precomposed Latin-1
//   letter when there is one ("e" + U+0301 -> "é", not counted), else loses the marks;
// - dashes, quotes, primes and spaces outside the code page become '-', '\'', '"' and ' ';
//   zero-width characters and the byte-order mark are dropped;
// - anything else, and every malformed UTF-8 sequence (each maximal bad part), becomes '?'.
// The C1 control code points U+0080..U+009F have no place in a file and become '?' as well.
std::string toWindows1252(std::string_view utf8, Replacements& replaced);
// The same, appended to `out`; for writers that reuse one buffer.
void appendWindows1252(std::string& out, std::string_view utf8, Replacements& replaced);
// Back to UTF-8, for storing a written file in the database. The five bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the code points of the same value.
std::string fromWindows1252(std::string_view bytes);
// A document's bytes as UTF-8 text: UTF-8 or UTF-16 when they begin with that byte-order mark,
// else Windows-1252 (the code page documents are saved in by default).
std::string documentText(std::string_view bytes);

} // namespace norva::sped
