#pragma once

#include <string>

namespace norva::test {

// A program run as a user runs it from the shell: its exit status and what it printed on
// standard output and error together.
struct ProgramOutcome
{
    int status;
    std::string output;
};

ProgramOutcome runProgram(const std::string& commandLine);

// The text as one word for the shell.
std::string shellQuoted(const std::string& text);

} // namespace norva::test
