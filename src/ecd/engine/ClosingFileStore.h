#pragma once

#include "platform/db/Connection.h"

#include <string>

namespace norva::ecd {

// Keeps the text of the last generated ECD in its closing; nothing when the file is missing.
void storeGeneratedFile(db::Connection& conn, long long closingId, const std::string& path);

} // namespace norva::ecd
