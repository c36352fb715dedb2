/*
 * Binds the shared Part B entry dialog to the Lacs book, passing the closing and the line through,
 * and names the window.
 */
#include "TF_Detalhes_ParteB_Lacs.h"

#include "domain/TaxBooks.h"

namespace norva::taxbooks {

TF_Detalhes_ParteB_Lacs::TF_Detalhes_ParteB_Lacs(db::Connection& connection, db::Dataset& closing,
                                                 db::Dataset& line, QWidget* parent)
    : PartBEntryDetails(connection, closing, line, domain::TaxBook::Lacs, parent)
{
    setObjectName(QStringLiteral("F_Detalhes_ParteB_Lacs"));
}

} // namespace norva::taxbooks
