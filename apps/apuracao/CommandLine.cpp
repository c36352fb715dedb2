/*
 * Reads argv once from left to right into a CommandLine. Arguments that do not begin with "--" are
 * kept in order as words, help and store are plain flags, and the other options fetch a value.
 * Numbers and lists are converted and range-checked on the way, and a repeated option overwrites
 * its earlier value. The first bad argument throws UsageError, so a caller gets a whole
 * CommandLine or none.
 */
#include "CommandLine.h"

#include <charconv>

namespace norva::cli {

namespace {

// The largest journal the demo generator is asked for, in units of its year's journal.
constexpr long long kMaximumScale = 1000;

long long positiveNumber(const std::string& option, const std::string& text)
{
    long long value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Three ways to fail: ec catches text with no number or one too large for long long, ptr
    // catches a tail such as the x of "12x", and the last test catches 0 and negatives.
    if (ec != std::errc() || ptr != text.data() + text.size() || value < 1)
        throw UsageError{option + " takes a whole number from 1 up, not '" + text + "'"};
    return value;
}

// "0,1,3": the words between the commas, blanks around them dropped.
std::vector<std::string> commaList(const std::string& text)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    // The bound is <= because a closing comma leaves start equal to the size: "0, 1," gives "0",
    // "1" and an empty item that is dropped, then start is 6 and the loop ends.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        std::string item = text.substr(start, comma - start);
        // For an item of blanks alone, npos clears it here, and on the next line npos + 1 wraps to
        // 0, which is a valid position in an empty string.
        item.erase(0, item.find_first_not_of(' '));
        item.erase(item.find_last_not_of(' ') + 1);
        if (!item.empty())
            items.push_back(item);
        start = comma + 1;
    }
    return items;
}

std::vector<int> natureList(const std::string& option, const std::string& text)
{
    std::vector<int> natures;
    for (const auto& item : commaList(text)) {
        const long long n = positiveNumber(option, item);
        if (n > 12)
            throw UsageError{option + " takes the book natures 1 to 12, not '" + item + "'"};
        natures.push_back(static_cast<int>(n));
    }
    return natures;
}

} // namespace

CommandLine CommandLine::parse(int argc, char** argv)
{
    CommandLine cl;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            cl.help = true;
            continue;
        }
        if (arg == "--store") {
            cl.store = true;
            continue;
        }
        if (arg.rfind("--", 0) != 0) {
            cl.words.push_back(arg);
            continue;
        }
        std::string name = arg;
        std::optional<std::string> value;
        // Splitting at the first '=' keeps later ones in the value: "--database=host=db dbname=x"
        // gives the value "host=db dbname=x".
        if (auto eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        // Without '=' this moves i on, so each call uses up one argument; a branch that needs the
        // text twice keeps it in a variable.
        auto takeValue = [&]() -> std::string {
            if (value)
                return *value;
            if (i + 1 >= argc)
                throw UsageError{name + " needs a value"};
            return argv[++i];
        };
        if (name == "--database")
            cl.database = takeValue();
        else if (name == "--scale") {
            const std::string text = takeValue();
            cl.scale = positiveNumber(name, text);
            // About 31,000 journal items a unit: more would fill the disk before it helps.
            if (*cl.scale > kMaximumScale)
                throw UsageError{name + " takes a whole number from 1 to " +
                                 std::to_string(kMaximumScale) + ", not '" + text + "'"};
        } else if (name == "--closing")
            cl.closing = positiveNumber(name, takeValue());
        else if (name == "--output")
            cl.output = takeValue();
        else if (name == "--order")
            cl.order = takeValue();
        else if (name == "--branches")
            cl.branches = commaList(takeValue());
        else if (name == "--natures")
            cl.natures = natureList(name, takeValue());
        else if (name == "--layout") {
            const std::string text = takeValue();
            const long long layout = positiveNumber(name, text);
            // The ECF has all nine layouts; the ECD writes no layout 2.
            const bool ecf = !cl.words.empty() && cl.words.front() == "ecf";
            if (ecf && (layout < 1 || layout > 9))
                throw UsageError{name + " takes an ECF layout 1 to 9, not '" + text + "'"};
            if (!ecf && (layout < 1 || layout > 9 || layout == 2))
                throw UsageError{name + " takes an ECD layout 1 or 3 to 9, not '" + text + "'"};
            cl.layout = static_cast<int>(layout);
        } else
            throw UsageError{"unknown option " + name};
    }
    return cl;
}

} // namespace norva::cli
