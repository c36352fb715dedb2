/*
 * Hands the generated file's path to the shared closing store, marked as ECD.
 */
#include "ClosingFileStore.h"

#include "sped/ClosingFileStore.h"

namespace norva::ecd {

void storeGeneratedFile(db::Connection& conn, long long closingId, const std::string& path)
{
    sped::storeClosingFile(conn, closingId, sped::ClosingFile::Ecd, path);
}

} // namespace norva::ecd
