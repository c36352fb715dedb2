/*
 * Opens the shared line detail window on the Lacs book, chosen once in the constructor and
 * reported by book() from then on, under its own object name.
 */
#include "TF_Lacs_DemonstracaoLucro_Detalhes.h"

#include "domain/TaxBooks.h"

namespace norva::taxbooks {

TF_Lacs_DemonstracaoLucro_Detalhes::TF_Lacs_DemonstracaoLucro_Detalhes(db::Connection& connection,
                                                                       db::Dataset& closing,
                                                                       QWidget* parent)
    : ProfitLineDetails(connection, closing, domain::TaxBook::Lacs, parent)
{
    setObjectName(QStringLiteral("F_Lacs_DemonstracaoLucro_Detalhes"));
}

} // namespace norva::taxbooks
