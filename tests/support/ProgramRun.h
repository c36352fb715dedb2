#pragma once

#include <cstdio>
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

// A program started and left running beside the caller (several at once race as users' would);
// finish() waits for it.
class StartedProgram
{
public:
    explicit StartedProgram(const std::string& commandLine);
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    ProgramOutcome finish();

private:
    std::FILE* m_pipe;
    std::string m_commandLine;
};

// The text as one word for the shell.
std::string shellQuoted(const std::string& text);

} // namespace norva::test
