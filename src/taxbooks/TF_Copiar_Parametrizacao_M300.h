#pragma once

#include "CopyParametrizationDialog.h"

namespace norva::taxbooks {

// Copies the LALUR lines with their accounts, journal entries and Part B entries (M300 and its
// children) of a period of the current closing onto a period of an open closing.
class TF_Copiar_Parametrizacao_M300 : public CopyParametrizationDialog
{
    Q_OBJECT

public:
    TF_Copiar_Parametrizacao_M300(db::Connection& connection, db::Dataset& closing, int sourceTab,
                                  QWidget* parent = nullptr);
};

} // namespace norva::taxbooks
