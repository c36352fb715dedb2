/*
 * Runs shell commands through popen: construction starts the command, and finish() collects its
 * output and exit status.
 */
#include "ProgramRun.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace norva::test {

ProgramOutcome runProgram(const std::string& commandLine)
{
    return StartedProgram(commandLine).finish();
}

StartedProgram::StartedProgram(const std::string& commandLine)
    : m_pipe(popen((commandLine + " 2>&1").c_str(), "r")), m_commandLine(commandLine)
{
}

StartedProgram::~StartedProgram()
{
    if (m_pipe)
        pclose(m_pipe);
}

ProgramOutcome StartedProgram::finish()
{
    if (!m_pipe)
        return {-1, "cannot start: " + m_commandLine};
    std::string output;
    std::array<char, 4096> buffer{};
    // Drained before pclose, so a program with much output cannot block on a full pipe.
    while (size_t n = fread(buffer.data(), 1, buffer.size(), m_pipe))
        output.append(buffer.data(), n);
    const int status = pclose(m_pipe);
    // Keeps the destructor from closing the pipe again.
    m_pipe = nullptr;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::string shellQuoted(const std::string& text)
{
    std::string out = "'";
    // A quote closes the word, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
    for (char ch : text)
        out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return out + "'";
}

} // namespace norva::test
