#pragma once

#include "CopyParametrizationDialog.h"

namespace norva::taxbooks {

// Copies the values of the cost composition (L210) of a period of the current closing onto a period
// of an open closing.
class TF_Copiar_Parametrizacao_L210 : public CopyParametrizationDialog
{
    Q_OBJECT

public:
    TF_Copiar_Parametrizacao_L210(db::Connection& connection, db::Dataset& closing, int sourceTab,
                                  QWidget* parent = nullptr);
};

} // namespace norva::taxbooks
