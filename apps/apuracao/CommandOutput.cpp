/*
 * Shared by the commands that write files: one function adapts message text to the terminal, the
 * other reports replaced characters and prints nothing when both counts are zero.
 */
#include "CommandOutput.h"

namespace norva::cli {

std::string terminalLines(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.toStdString();
}

void reportCodePage(std::ostream& out, const sped::Replacements& replacements)
{
    if (replacements.approximated > 0)
        out << replacements.approximated
            << " caracteres fora do código de página Windows-1252 gravados como a letra"
               " ou o sinal mais próximo\n";
    if (replacements.unknown > 0)
        out << replacements.unknown
            << " caracteres fora do código de página Windows-1252 gravados como '?'\n";
}

} // namespace norva::cli
