/*
 * Reads the session user's three restrictions in one query and turns each column into a flag; a
 * null from the session package counts as 0, no restriction.
 */
#include "Direitos.h"

#include "platform/db/Connection.h"

#include <string>

namespace norva::forms {

Direitos LeDireitos(db::Connection& connection)
{
    auto result =
        connection.exec("select coalesce(norva.pkg_norva_get_no_insert(), 0) as no_insert,"
                        " coalesce(norva.pkg_norva_get_no_update(), 0) as no_update,"
                        " coalesce(norva.pkg_norva_get_no_delete(), 0) as no_delete");
    // The functions return numeric: "1" and "1.0" both mean the restriction holds.
    auto flag = [&](const char* column) {
        const std::string text = result.text(0, result.column(column));
        // The empty check comes first because std::stod throws on text without a number.
        return !text.empty() && std::stod(text) == 1.0;
    };
    return {.NO_Insert = flag("no_insert"),
            .NO_Update = flag("no_update"),
            .NO_Delete = flag("no_delete")};
}

} // namespace norva::forms
