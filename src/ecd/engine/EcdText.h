#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace norva::ecd {

// The book's name in the opening and closing terms, by book form; empty for an unknown form.
std::string bookName(char form);
// A typed whole number of at most nine digits, blanks around it and a sign allowed; none for
// any other text.
std::optional<long long> wholeNumber(const std::string& typed);
// The order number as the terms write it; throws when the typed text is no whole number.
std::string orderNumberText(const std::string& typed);
// The document of the verification term as the record carries it: its bytes read as the code
// page's text unless they begin with a byte-order mark, split into lines at CR LF, LF or CR,
// every line followed by CR LF. Returns UTF-8.
std::string documentLines(const std::string& bytes);
std::string bytesFromHex(const std::string& hex);
// The file name without its folders (either separator).
std::string fileNamePart(const std::string& path);

// The server's btrim(text) of a text built on this side: without its leading and trailing
// spaces (only spaces, as there).
std::string_view trimSpaces(std::string_view text);
// The server's substr(text, 1, count) of UTF-8 text: its first `count` characters.
std::string_view firstCharacters(std::string_view utf8, std::size_t count);

} // namespace norva::ecd
