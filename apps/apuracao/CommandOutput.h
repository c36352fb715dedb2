#pragma once

#include "sped/Windows1252.h"

#include <QString>
#include <ostream>
#include <string>

namespace norva::cli {

// The system separates lines with a carriage return; a terminal wants line feeds.
std::string terminalLines(QString text);

// What a written file holds other than as typed: the characters the code page has no place for.
void reportCodePage(std::ostream& out, const sped::Replacements& replacements);

} // namespace norva::cli
