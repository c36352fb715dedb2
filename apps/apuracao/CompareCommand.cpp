/*
 * Runs the comparison of two files and prints its outcome, one line per difference and then a
 * count. A refusal goes to the error stream and ends the command before any result is printed. The
 * result lines go to the stream the caller passes in.
 */
#include "CompareCommand.h"

#include "sped/FileComparison.h"
#include "sped/ShownText.h"

#include <iostream>

namespace norva::cli {

int runCompare(const CommandLine& cl, std::ostream& out)
{
    // The command word itself is words[0], so two files make three words.
    if (cl.words.size() != 3)
        throw UsageError{"compare takes an ECD file and an ECF file"};
    const sped::Comparison comparison = sped::compareEcdWithEcf(cl.words[1], cl.words[2]);
    if (!comparison.refusal.empty()) {
        std::cerr << "apuracao: " << comparison.refusal << "\n";
        return 1;
    }
    // The names are echoed as the messages' values are: no control character reaches the
    // terminal.
    const std::string ecd = sped::withControlsEscaped(cl.words[1]);
    const std::string ecf = sped::withControlsEscaped(cl.words[2]);
    for (const sped::Difference& d : comparison.differences) {
        out << ecd << ":" << d.ecdLine << " " << ecf << ":" << d.ecfLine << ": " << d.message;
        if (!d.justification.empty())
            out << " O programa da ECF pedirá a justificativa no registro " << d.justification
                << ".";
        out << "\n";
    }
    if (comparison.differences.empty()) {
        out << ecd << " e " << ecf << ": nenhuma diferença entre a ECD e a ECF\n";
        return 0;
    }
    out << comparison.differences.size()
        << (comparison.differences.size() == 1 ? " diferença" : " diferenças")
        << " entre a ECD e a ECF\n";
    // Differences and a refusal both exit with 1; only the stream written to tells them apart.
    return 1;
}

} // namespace norva::cli
