/*
 * Turns the words after the program name into a filled structure, from left to right, and throws
 * std::invalid_argument at the first one it cannot use. A value comes from the same word after '='
 * or from the next word, which is then used up. Numbers are checked against their range as they
 * are read, while options that exclude each other are checked after the loop, so their order does
 * not matter.
 */
#include "HostCommandLine.h"

#include <charconv>
#include <stdexcept>

namespace norva::host {

namespace {

// from_chars stops at the first character that does not fit, so ptr must also reach the end: "12x"
// is refused although 12 was read.
long long wholeNumber(const std::string& option, const std::string& text, long long low,
                      long long high)
{
    long long value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || value < low || value > high)
        throw std::invalid_argument(option + " takes a whole number from " + std::to_string(low) +
                                    " to " + std::to_string(high) + ", not '" + text + "'");
    return value;
}

} // namespace

HostCommandLine HostCommandLine::parse(int argc, char** argv)
{
    HostCommandLine cl;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string name = arg;
        std::optional<std::string> value;
        // Only a word starting with "--" is split, at its first '=': --database=host=x gives the
        // value host=x.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        // Moves i past the word it takes, so a branch calls it once at most.
        auto takeValue = [&]() -> std::string {
            if (value)
                return *value;
            if (i + 1 >= argc)
                throw std::invalid_argument(name + " needs a value");
            return argv[++i];
        };
        if (name == "-h" || name == "--help")
            cl.help = true;
        else if (name == "--modeless")
            cl.modeless = true;
        else if (name == "--database")
            cl.database = takeValue();
        else if (name == "--library")
            cl.library = takeValue();
        else if (name == "--screenshot")
            cl.screenshot = takeValue();
        else if (name == "--drive")
            cl.drive = takeValue();
        else if (name == "--empresa")
            cl.empresa = wholeNumber(name, takeValue(), 1, 9999);
        else if (name == "--language")
            cl.language = static_cast<int>(wholeNumber(name, takeValue(), 1, 3));
        else
            throw std::invalid_argument("unknown argument " + arg);
    }
    if (cl.drive && (cl.screenshot || cl.modeless))
        throw std::invalid_argument("--drive plays in the modal list: it goes without "
                                    "--screenshot and --modeless");
    return cl;
}

} // namespace norva::host
