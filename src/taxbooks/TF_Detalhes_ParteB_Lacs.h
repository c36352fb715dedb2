#pragma once

#include "PartBEntryDetails.h"

namespace norva::taxbooks {

// "Detalhes Parte B - LACS": a Part B entry of a LACS line, on a CSLL Part B account.
class TF_Detalhes_ParteB_Lacs : public PartBEntryDetails
{
    Q_OBJECT

public:
    TF_Detalhes_ParteB_Lacs(db::Connection& connection, db::Dataset& closing, db::Dataset& line,
                            QWidget* parent = nullptr);
};

} // namespace norva::taxbooks
