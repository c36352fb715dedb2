#include "CommandLine.h"

#include <charconv>

namespace norva::cli {

namespace {

long long positiveNumber(const std::string& option, const std::string& text)
{
    long long value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || value < 1)
        throw UsageError{option + " takes a whole number from 1 up, not '" + text + "'"};
    return value;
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
        if (arg.rfind("--", 0) != 0) {
            cl.words.push_back(arg);
            continue;
        }
        std::string name = arg;
        std::optional<std::string> value;
        if (auto eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        auto takeValue = [&]() -> std::string {
            if (value)
                return *value;
            if (i + 1 >= argc)
                throw UsageError{name + " needs a value"};
            return argv[++i];
        };
        if (name == "--database")
            cl.database = takeValue();
        else if (name == "--scale")
            cl.scale = positiveNumber(name, takeValue());
        else
            throw UsageError{"unknown option " + name};
    }
    return cl;
}

} // namespace norva::cli
