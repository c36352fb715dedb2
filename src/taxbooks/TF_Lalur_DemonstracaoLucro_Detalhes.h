#pragma once

#include "ProfitLineDetails.h"

namespace norva::taxbooks {

// "Detalhes Demonstração do Lucro Real": the supports of a LALUR line (M305, M310, M312).
class TF_Lalur_DemonstracaoLucro_Detalhes : public ProfitLineDetails
{
    Q_OBJECT

public:
    TF_Lalur_DemonstracaoLucro_Detalhes(db::Connection& connection, db::Dataset& closing,
                                        QWidget* parent = nullptr);
};

} // namespace norva::taxbooks
