#pragma once

#include "platform/db/Connection.h"

#include <string>

namespace norva::sped {

// The SPED files a closing keeps, each the last one generated.
enum class ClosingFile
{
    Ecd, // ecd_arquivo_gerado
    Ecf, // ecf_arquivo_gerado
};

// Keeps the text of a generated file in its closing; nothing when the file is missing. The
// file goes up in pieces and is joined on the server, so a file of any size is never held
// whole in memory here.
void storeClosingFile(db::Connection& conn, long long closingId, ClosingFile kind,
                      const std::string& path);

} // namespace norva::sped
