#pragma once

#include "forms/TF_PesquisaGlobal5.h"

#include <QString>
#include <QVariant>

class QWidget;

namespace norva::db {
class Connection;
}

namespace norva::taxbooks {

// One run of the search dialog (the library's, else one of the caller's own) over a statement
// of the books with bound parameters, word search, an amount column shown as ",0.00"; the
// dialog's display hook is given back afterwards, also on error.
struct BookSearch
{
    QString statement;
    forms::TF_PesquisaGlobal5::Params params;
    int resultColumn = 1;
    int defaultOperator = forms::TF_PesquisaGlobal5::Contendo;
    int defaultColumn = 1;
    QString amountColumn;

    // The value of the row picked; null when the user cancels.
    QVariant run(db::Connection& connection, QWidget* parent) const;
};

} // namespace norva::taxbooks
