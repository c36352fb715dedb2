#pragma once

#include "platform/db/Connection.h"

namespace norva::ecd {

// The session's scratch list (norva.clausula_in), by key.
void deleteScratchKey(db::Connection& conn, int key);

} // namespace norva::ecd
