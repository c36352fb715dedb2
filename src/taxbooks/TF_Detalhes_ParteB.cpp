/*
 * Binds the shared Part B entry dialog to the Lalur book and names the window, adding no behaviour
 * of its own.
 */
#include "TF_Detalhes_ParteB.h"

#include "domain/TaxBooks.h"

namespace norva::taxbooks {

TF_Detalhes_ParteB::TF_Detalhes_ParteB(db::Connection& connection, db::Dataset& closing,
                                       db::Dataset& line, QWidget* parent)
    : PartBEntryDetails(connection, closing, line, domain::TaxBook::Lalur, parent)
{
    setObjectName(QStringLiteral("F_Detalhes_ParteB"));
}

} // namespace norva::taxbooks
