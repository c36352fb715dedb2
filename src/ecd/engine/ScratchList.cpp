/*
 * Removes one key's rows from the scratch list, leaving other keys alone.
 */
#include "ScratchList.h"

#include <string>

namespace norva::ecd {

void deleteScratchKey(db::Connection& conn, int key)
{
    conn.exec("delete from norva.clausula_in where chave = $1::numeric", {std::to_string(key)});
}

} // namespace norva::ecd
