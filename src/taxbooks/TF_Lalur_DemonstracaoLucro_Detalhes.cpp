/*
 * Opens the shared line detail window on the Lalur book, so that the inherited pages and saves
 * work for that book, under its own object name.
 */
#include "TF_Lalur_DemonstracaoLucro_Detalhes.h"

#include "domain/TaxBooks.h"

namespace norva::taxbooks {

TF_Lalur_DemonstracaoLucro_Detalhes::TF_Lalur_DemonstracaoLucro_Detalhes(db::Connection& connection,
                                                                         db::Dataset& closing,
                                                                         QWidget* parent)
    : ProfitLineDetails(connection, closing, domain::TaxBook::Lalur, parent)
{
    setObjectName(QStringLiteral("F_Lalur_DemonstracaoLucro_Detalhes"));
}

} // namespace norva::taxbooks
