#pragma once

#include <functional>
#include <string>

namespace norva::ecf {

// What one ECF generation is asked for: the closing, its company and the file.
struct EcfParameters
{
    long long closingId = 0; // ID_APURACAO_CONTABIL
    int company = 0;         // CODIGO_EMPRESA of the closing; 0 takes the closing's own
    std::string target;      // full name of the file to write
    // Called once the file is complete at `target` (and only then), while the closing's
    // generation is still held: keeps the file in the closing. Empty stores nothing.
    std::function<void(const std::string& target)> storeFile;
};

} // namespace norva::ecf
