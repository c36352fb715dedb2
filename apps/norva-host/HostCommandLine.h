#pragma once

#include <optional>
#include <string>

namespace norva::host {

// What norva-host was asked to do. Options take their value as the next word or after '='.
struct HostCommandLine
{
    std::optional<std::string> database; // libpq connection string; default: the demo database
    std::optional<long long> empresa;    // company set in the session before the module starts
    int language = 1;                    // 1 Portuguese, 2 Spanish, 3 English
    bool modeless = false;
    std::optional<std::string> library;    // path of libnorva_apuracao.so
    std::optional<std::string> screenshot; // PNG of the opened window, then quit
    std::optional<std::string> drive;      // script of user steps played in the opened list
    bool help = false;

    // Throws std::invalid_argument with a message for the user.
    static HostCommandLine parse(int argc, char** argv);
};

} // namespace norva::host
