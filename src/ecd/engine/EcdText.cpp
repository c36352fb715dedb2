/*
 * Small text conversions for the book's terms, its attached document and the texts compared with
 * the server's. They keep no state. The two that return a string_view point into the caller's
 * text, which must outlive the result.
 */
#include "EcdText.h"

#include "ecd/EcdErrors.h"
#include "sped/Windows1252.h"

#include <stdexcept>

namespace norva::ecd {

std::string bookName(char form)
{
    switch (form) {
    case 'G':
        return "LIVRO DIÁRIO";
    case 'R':
        return "LIVRO DIÁRIO COM ESCRITURAÇÃO RESUMIDA";
    case 'A':
        return "LIVRO DIÁRIO AUXILIAR AO DIÁRIO COM ESCRITURAÇÃO RESUMIDA";
    case 'B':
        return "LIVRO BALANCETES DIÁRIOS E BALANÇO";
    case 'Z':
        return "RAZÃO AUXILIAR";
    default:
        return {};
    }
}

std::optional<long long> wholeNumber(const std::string& typed)
{
    const std::size_t begin = typed.find_first_not_of(' ');
    const std::size_t end = typed.find_last_not_of(' ');
    // An empty or all-blank text gives an empty string here, which the size test below refuses.
    const std::string text =
        begin == std::string::npos ? std::string() : typed.substr(begin, end - begin + 1);
    const std::size_t sign = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    // A lone sign fails because at least one character must follow it: "+" has size 1 and sign 1.
    // The limit of nine digits keeps the value within what std::stoll can return, so it cannot
    // throw out of range.
    bool valid = text.size() > sign && text.size() - sign <= 9;
    for (std::size_t i = sign; valid && i < text.size(); ++i)
        valid = text[i] >= '0' && text[i] <= '9';
    if (!valid)
        return std::nullopt;
    return std::stoll(text);
}

std::string orderNumberText(const std::string& typed)
{
    const std::optional<long long> order = wholeNumber(typed);
    if (!order)
        throw EcdError(EcdReason::OrderNotWholeNumber, typed);
    // Writing the parsed value back normalises the text: " +007 " becomes "7".
    return std::to_string(*order);
}

std::string documentLines(const std::string& bytes)
{
    const std::string text = sped::documentText(bytes);
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t stop = text.find_first_of("\r\n", start);
        // A last line without a terminator still gets its CR LF. When the text ends in a
        // terminator, start reaches the size and the loop stops, so no extra empty line is added;
        // an empty text gives an empty result.
        if (stop == std::string::npos) {
            out.append(text, start);
            out += "\r\n";
            break;
        }
        out.append(text, start, stop - start);
        out += "\r\n";
        // CR LF is skipped as one terminator, otherwise its LF would yield an empty line. Two
        // terminators in a row do keep the blank line between them.
        start =
            stop + (text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n' ? 2 : 1);
    }
    return out;
}

std::string bytesFromHex(const std::string& hex)
{
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        throw std::invalid_argument("not a hexadecimal digit");
    };
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    // Each pair makes one byte, high digit first: "4a" is 4 * 16 + 10 = 74. The bound i + 1 keeps
    // the second read inside the text, so a last digit without a pair is not read.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(digit(hex[i]) * 16 + digit(hex[i + 1]));
    return bytes;
}

std::string fileNamePart(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string_view trimSpaces(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view firstCharacters(std::string_view utf8, std::size_t count)
{
    std::size_t characters = 0;
    // The cut falls where character count + 1 starts, so no character is split: for "ação" and 2,
    // the loop stops at byte 3 and returns "aç". A shorter text comes back whole.
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Every byte but a continuation byte starts a character.
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && characters++ == count)
            return utf8.substr(0, i);
    }
    return utf8;
}

} // namespace norva::ecd
