#pragma once

#include "ProfitLineDetails.h"

namespace norva::taxbooks {

// "Detalhes Demonstração da Base de Cálculo da CSLL": the supports of a LACS line (M355, M360,
// M362).
class TF_Lacs_DemonstracaoLucro_Detalhes : public ProfitLineDetails
{
    Q_OBJECT

public:
    TF_Lacs_DemonstracaoLucro_Detalhes(db::Connection& connection, db::Dataset& closing,
                                       QWidget* parent = nullptr);
};

} // namespace norva::taxbooks
