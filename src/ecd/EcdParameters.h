#pragma once

#include "platform/db/Date.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace norva::ecd {

// What one ECD generation is asked for: the generator screen's fields, or the command line's
// options. Texts are kept as typed, since the checks and their messages depend on them.
struct EcdParameters
{
    long long closingId = 0; // ID_APURACAO_CONTABIL
    int company = 0;         // the chosen company; the branches typed are its head company's
    std::optional<db::Date> initialDate;
    std::optional<db::Date> finalDate;
    std::string order;                    // the book's order number as typed ("Ordem")
    std::vector<std::string> branchLines; // lines of the branch list; none keeps the last list
    std::array<bool, 12> natures{};       // "Natureza do Livro", boxes 1 to 12
    std::string target;                   // full name of the file to write
    // What the layouts of 2012 to 2015 take from the screen rather than from the closing:
    // the finality ("Finalidade Escrituração", 0 to 3: original, substitute with NIRE, without
    // NIRE, with a change of NIRE), the replaced book's hash, the ECD type's item and the SCP
    // code; and the item of "Instituição Responsável Cadastro", which 0007 states when the
    // company has no registration row at all.
    int finality = 0;
    std::string replacedHash;
    int ecdType = 0;
    std::string scpCode;
    int responsibleInstitution = 0;
    // Stores the written file into the closing, as the closing detail does after a generation.
    bool storeInClosing = true;
};

} // namespace norva::ecd
