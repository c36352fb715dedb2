#pragma once

#include <string>

namespace norva::sheet {

enum class ColumnKind
{
    Text,
    Number,
    Date,
    Money,
};

// One column of a sheet. `format` is the grid's display format in its own notation:
// ",0.00" or "###,###,##0.00" for amounts (a comma anywhere in the integer part means
// thousands separators), "dd/mm/yyyy" or "dd/mm/yyyy hh:nn" for dates (nn = minutes).
// Empty means the kind's usual format.
struct Column
{
    std::string caption;
    ColumnKind kind = ColumnKind::Text;
    std::string format;
};

} // namespace norva::sheet
