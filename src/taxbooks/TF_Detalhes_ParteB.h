#pragma once

#include "PartBEntryDetails.h"

namespace norva::taxbooks {

// "Detalhes Parte B - LALUR": a Part B entry of a LALUR line, on an IRPJ Part B account.
class TF_Detalhes_ParteB : public PartBEntryDetails
{
    Q_OBJECT

public:
    TF_Detalhes_ParteB(db::Connection& connection, db::Dataset& closing, db::Dataset& line,
                       QWidget* parent = nullptr);
};

} // namespace norva::taxbooks
