#pragma once

#include <optional>
#include <string>
#include <vector>

namespace norva::cli {

// Thrown for words the tool does not know; main prints it with a hint to --help and exits 2.
struct UsageError
{
    std::string message;
};

// What the user asked for, parsed from argv. Options may stand anywhere after the program
// name; each takes its value as the next word or after '='.
struct CommandLine
{
    std::vector<std::string> words; // subcommand path, e.g. {"db", "demo"}
    std::optional<std::string> database;
    std::optional<long long> scale;
    // Options of the ECD command.
    std::optional<long long> closing;
    std::optional<std::string> output;
    std::optional<std::string> order;
    std::optional<std::vector<std::string>> branches;
    std::optional<std::vector<int>> natures;
    // The ECD layout to write instead of the one of the closing's period.
    std::optional<int> layout;
    bool store = false;
    bool help = false;

    static CommandLine parse(int argc, char** argv);
};

} // namespace norva::cli
